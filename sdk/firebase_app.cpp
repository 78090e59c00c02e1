/*
 * Answers the dependency check with the configured status, or throws from the call itself, before
 * any task exists, when a failure text is set.
 */
#include "sdk/firebase_app.h"

#include "runtime/core/errors.h"

namespace Karvo::Sdk {

Quill::Task<Quill::Internal::DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    if (!_failure.empty()) {
        throw Runtime::Error(_failure);
    }
    return Quill::FromResult(_status);
}

} // namespace Karvo::Sdk
