#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "services/firebase/i_firebase_remote_config_impl.h"
#include "services/i_data_manager.h"
#include "services/i_remote_config_manager.h"
#include "services/once_task.h"

namespace Quill {

/// Remote configuration over the Firebase Remote Config binding. Until the binding is ready (or
/// for good, when the dependency check fails) every key answers its built-in default. Values
/// fetched during start-up become active at once only if the fetch ends within the one-second
/// window; otherwise they are activated at the next launch. Main thread only.
class FirebaseRemoteConfigManager : public IRemoteConfigManager {
public:
    /// The saved record, under "quill_firebase_remote_config".
    struct Data {
        /// Fetch time of the last activated remote configuration, seconds since 1970-01-01 UTC.
        std::int32_t fetch_time = 0;
    };
    static constexpr const char* Key = "quill_firebase_remote_config";
    /// How long Initialize waits for the binding before answering with what it has.
    static constexpr int kInitializeTimeOutMilliseconds = 1000;

    /// Builds the binding through the installed remote-config factory; fails with
    /// "Cannot find Firebase.RemoteConfig.FirebaseRemoteConfig" when none is installed.
    FirebaseRemoteConfigManager(std::shared_ptr<IDataManager> dataManager, RemoteConfigDefaults defaults);
    /// With a given binding (tests, or a platform that builds its own).
    FirebaseRemoteConfigManager(std::shared_ptr<IDataManager> dataManager, RemoteConfigDefaults defaults,
                                std::unique_ptr<Internal::IFirebaseRemoteConfigImpl> impl);
    ~FirebaseRemoteConfigManager() override;
    FirebaseRemoteConfigManager(const FirebaseRemoteConfigManager&) = delete;
    FirebaseRemoteConfigManager& operator=(const FirebaseRemoteConfigManager&) = delete;

    /// Always yields true, at the latest one second (unscaled engine time) after the first call.
    Task<bool> Initialize() override;
    void Destroy() override {}
    /// The binding's value once it is ready, else the built-in default; a key with no default
    /// fails before that ("The given key '…' was not present in the dictionary.").
    std::string GetString(const std::string& key) override;

private:
    Task<bool> InitializeImpl();
    Task<bool> InitializeInner();
    Task<void> ActivateFetched();

    std::shared_ptr<IDataManager> _dataManager;
    RemoteConfigDefaults _defaults;
    std::unique_ptr<Internal::IFirebaseRemoteConfigImpl> _impl;
    OnceTask<bool> _initializer;
    bool _initialized = false;
    Data _data;
    bool _fetched = false;
    /// Read by suspended steps before they touch the manager: a step resumed after the manager is
    /// gone (the window's delay outlives it) must stop.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

void to_json(Json& json, const FirebaseRemoteConfigManager::Data& data);
void ReadRecord(RecordReader& reader, FirebaseRemoteConfigManager::Data& data);

} // namespace Quill
