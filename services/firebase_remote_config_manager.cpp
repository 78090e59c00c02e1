/*
 * Serves configuration texts from the built-in defaults until the binding is ready, then from the
 * binding. Start-up runs an inner chain (store, dependency check, activation of earlier values,
 * defaults, fetch) and races it against a time window. A fetch that ends inside the window is
 * activated before Initialize completes; a later one stays in the SDK's store for the next launch.
 * After a suspension, steps check a shared alive flag before touching members again.
 */
#include "services/firebase_remote_config_manager.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "runtime/core/errors.h"
#include "services/firebase/firebase_bindings.h"
#include "services/firebase/firebase_manager.h"
#include "services/task_extensions.h"

namespace Quill {
namespace {

std::unique_ptr<Internal::IFirebaseRemoteConfigImpl> CreateBinding(IDataManager& store) {
    const auto& factory = Internal::FirebaseBindings::remoteConfig();
    std::unique_ptr<Internal::IFirebaseRemoteConfigImpl> impl = factory ? factory(store) : nullptr;
    if (!impl) {
        throw Runtime::Error("Cannot find Firebase.RemoteConfig.FirebaseRemoteConfig");
    }
    return impl;
}

// Whole seconds, limited to what the record can hold: 2147483648 becomes 2147483647, and -5
// becomes 0.
std::int32_t ToUnixSeconds(std::chrono::system_clock::time_point time) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    // The record holds 32 bits; a clock past 2038 (or before 1970) must not wrap into nonsense.
    const auto clamped = std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(clamped);
}

std::shared_ptr<IDataManager> Required(std::shared_ptr<IDataManager> dataManager) {
    if (!dataManager) {
        throw Runtime::Error("FirebaseRemoteConfigManager needs a data manager.");
    }
    return dataManager;
}

} // namespace

void to_json(Json& json, const FirebaseRemoteConfigManager::Data& data) { json = Json{{"fetch_time", data.fetch_time}}; }

// The range matches the one ToUnixSeconds writes, so a saved time reads back unchanged.
void ReadRecord(RecordReader& reader, FirebaseRemoteConfigManager::Data& data) {
    reader.Int32("fetch_time", data.fetch_time, 0, std::numeric_limits<std::int32_t>::max());
}

// Members initialise in declaration order, so _dataManager is already set and checked for null
// when CreateBinding dereferences it. The parameter itself has been moved from by then.
FirebaseRemoteConfigManager::FirebaseRemoteConfigManager(std::shared_ptr<IDataManager> dataManager,
                                                         RemoteConfigDefaults defaults)
    : _dataManager(Required(std::move(dataManager))), _defaults(std::move(defaults)), _impl(CreateBinding(*_dataManager)) {}

FirebaseRemoteConfigManager::FirebaseRemoteConfigManager(std::shared_ptr<IDataManager> dataManager,
                                                         RemoteConfigDefaults defaults,
                                                         std::unique_ptr<Internal::IFirebaseRemoteConfigImpl> impl)
    : _dataManager(Required(std::move(dataManager))), _defaults(std::move(defaults)), _impl(std::move(impl)) {
    if (!_impl) {
        throw Runtime::Error("FirebaseRemoteConfigManager needs a remote-config binding.");
    }
}

// Suspended steps hold their own copy of the pointer, so the flag outlives the manager and they
// can still read it.
FirebaseRemoteConfigManager::~FirebaseRemoteConfigManager() { *_alive = false; }

Task<bool> FirebaseRemoteConfigManager::Initialize() {
    return _initializer.Get([this] { return InitializeImpl(); });
}

Task<bool> FirebaseRemoteConfigManager::InitializeImpl() {
    const std::shared_ptr<bool> alive = _alive;
    co_await _dataManager->Initialize();
    if (!*alive) {
        co_return false;
    }
    Task<bool> inner = InitializeInner();
    // The inner initialisation goes on by itself after the window; a failure of it (no SDK, for
    // instance) leaves the defaults in place and is only logged.
    TaskExtensions::Forget(inner);
    std::vector<Task<void>> window;
    // Then drops the bool result so that this task fits in the same list as the delay.
    window.push_back(TaskExtensions::Then(inner, [](bool) {}));
    window.push_back(Delay(kInitializeTimeOutMilliseconds));
    co_await WhenAny(std::move(window));
    if (!*alive) {
        co_return false;
    }
    // Still false when the window ran out first; activating here would then change nothing that
    // was fetched in this session.
    if (_fetched) {
        co_await ActivateFetched();
    }
    co_return true;
}

Task<bool> FirebaseRemoteConfigManager::InitializeInner() {
    const std::shared_ptr<bool> alive = _alive;
    // The flag is tested after the await, because the manager may have been destroyed while this
    // step was suspended.
    if (!co_await _dataManager->Initialize() || !*alive) {
        co_return false;
    }
    if (!co_await Internal::FirebaseManager::Initialize() || !*alive) {
        co_return false;
    }
    _data = _dataManager->Get<Data>(Key, Data{});
    _impl->Initialize();
    // Values fetched in an earlier session become active now, before anyone reads them.
    co_await ActivateFetched();
    if (!*alive) {
        co_return false;
    }
    co_await _impl->SetDefaultsAsync(_defaults);
    if (!*alive) {
        co_return false;
    }
    // Set only after the defaults are in the binding, so GetString never switches to it while
    // built-in values are missing. It precedes the fetch, so reads need not wait for the network.
    _initialized = true;
    co_await _impl->FetchAsync(std::chrono::milliseconds::zero());
    if (!*alive) {
        co_return false;
    }
    // Means the fetch ended, not that it succeeded; ActivateFetched asks the binding about
    // success.
    _fetched = true;
    co_return true;
}

Task<void> FirebaseRemoteConfigManager::ActivateFetched() {
    if (!_impl->IsLastFetchSuccessful()) {
        co_return;
    }
    const std::shared_ptr<bool> alive = _alive;
    const bool activated = co_await _impl->ActivateAsync();
    // A false result means nothing new became active, so the saved fetch time stays as it was.
    if (!*alive || !activated) {
        co_return;
    }
    _data.fetch_time = ToUnixSeconds(_impl->FetchTime());
    _dataManager->Set(Key, _data);
}

std::string FirebaseRemoteConfigManager::GetString(const std::string& key) {
    // Once the binding answers, an unknown key gives empty text; before that it throws below.
    if (_initialized) {
        return _impl->GetString(key);
    }
    auto it = _defaults.find(key);
    if (it == _defaults.end()) {
        throw Runtime::Error("The given key '" + key + "' was not present in the dictionary.");
    }
    return it->second;
}

} // namespace Quill
