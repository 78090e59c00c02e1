/*
 * Runs the Firebase dependency check as one coroutine whose task is cached in a static, so
 * services asking at different times await the same outcome. A missing app binding fails that
 * task, while an unmet dependency makes it yield false.
 */
#include "services/firebase/firebase_manager.h"

#include <string>

#include "runtime/core/errors.h"
#include "runtime/core/log.h"
#include "services/firebase/firebase_bindings.h"
#include "services/logger.h"

namespace Quill::Internal {

Task<bool> FirebaseManager::Initialize() {
    // A default-constructed task is not valid, which means the check has not started; a failed or
    // false outcome stays cached too.
    if (!_initializer.valid()) {
        _initializer = InitializeImpl();
    }
    return _initializer;
}

void FirebaseManager::ResetForNewProcess() { _initializer = {}; }

Task<bool> FirebaseManager::InitializeImpl() {
    Logger logger("FirebaseManager");
    logger.Debug("InitializeImpl");
    IFirebaseApp* app = FirebaseBindings::app();
    if (app == nullptr) {
        throw Runtime::Error("Cannot find Firebase.FirebaseApp");
    }
    const DependencyStatus status = co_await app->CheckAndFixDependenciesAsync();
    logger.Debug("CheckAndFixDependenciesAsync result = " + std::string(ToString(status)));
    if (status != DependencyStatus::Available) {
        Runtime::Log::Error("Could not resolve all Firebase dependencies: " + std::string(ToString(status)));
        co_return false;
    }
    // The app binding may have been uninstalled while the check ran (process teardown).
    if (IFirebaseApp* current = FirebaseBindings::app()) {
        current->CreateDefaultInstance();
    }
    co_return true;
}

} // namespace Quill::Internal
