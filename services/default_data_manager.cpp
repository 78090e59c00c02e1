#include "services/default_data_manager.h"

#include <utility>

#include "runtime/core/errors.h"

namespace Quill {

namespace {
Task<bool> Ready() { co_return true; }
} // namespace

DefaultDataManager::DefaultDataManager(std::shared_ptr<Runtime::Preferences> preferences)
    : _preferences(std::move(preferences)) {
    if (_preferences == nullptr) {
        throw Runtime::Error("DefaultDataManager needs a preferences store.");
    }
}

Task<bool> DefaultDataManager::Initialize() { return _initialization.Get(Ready); }

std::string DefaultDataManager::GetString(const std::string& key) { return _preferences->GetString(key); }

void DefaultDataManager::SetString(const std::string& key, const std::string& text) {
    // The store logs a failed write; the caller's record stays in memory and the next save retries.
    _preferences->SetString(key, text);
}

void DefaultDataManager::WriteTogether(const std::function<void()>& writes) {
    // A failed commit is logged by the store; the records stay in memory and the next save retries.
    _preferences->WriteTogether(writes);
}

} // namespace Quill
