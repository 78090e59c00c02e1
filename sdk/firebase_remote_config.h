#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "services/firebase/firebase_bindings.h"
#include "services/firebase/i_firebase_remote_config_impl.h"
#include "services/i_data_manager.h"

namespace Karvo::Sdk {

/// Desktop stand-in for Firebase Remote Config: fetches a JSON object of key → text from an
/// http:// address or a file: path and keeps what it fetched, and what is active, in the
/// key/value store, so values fetched in one launch can be activated in the next, as on a phone.
/// Without a source every fetch fails at once (an offline device): the defaults and whatever
/// was activated earlier stay. Main thread; the download itself runs on a worker thread.
class FirebaseRemoteConfig : public Quill::Internal::IFirebaseRemoteConfigImpl {
public:
    struct Settings {
        /// "http://host[:port]/path", "file:path", or empty for no remote source.
        std::string source;
        /// Longest a fetch may take, connection included.
        std::chrono::milliseconds timeout{5000};
    };
    /// Store key of the fetched and active values and the last fetch's outcome.
    static constexpr const char* Key = "quill_remote_config_values";

    /// `store` must outlive the binding (the remote-configuration service holds both).
    FirebaseRemoteConfig(Quill::IDataManager& store, Settings settings);
    /// Waits for a download still running (at most the time-out); its result is dropped.
    ~FirebaseRemoteConfig() override;
    FirebaseRemoteConfig(const FirebaseRemoteConfig&) = delete;
    FirebaseRemoteConfig& operator=(const FirebaseRemoteConfig&) = delete;

    /// What the app installs with FirebaseBindings::InstallRemoteConfig.
    static Quill::Internal::FirebaseBindings::RemoteConfigFactory Factory(Settings settings);

    bool IsLastFetchSuccessful() const override;
    std::chrono::system_clock::time_point FetchTime() const override;
    void Initialize() override;
    Quill::Task<void> SetDefaultsAsync(const Quill::RemoteConfigDefaults& defaults) override;
    Quill::Task<void> FetchAsync(std::chrono::milliseconds cacheExpiration) override;
    Quill::Task<bool> ActivateAsync() override;
    std::string GetString(const std::string& key) override;

    struct Core;

private:
    std::shared_ptr<Core> _core;
    std::thread _worker;
};

} // namespace Karvo::Sdk
