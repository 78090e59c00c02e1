#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "sdk/fetch_gate.h"
#include "services/firebase/firebase_bindings.h"
#include "services/firebase/i_firebase_remote_config_impl.h"
#include "services/i_data_manager.h"

namespace Karvo::Sdk {

/// Desktop stand-in for Firebase Remote Config: fetches a JSON object of key → text from an
/// http:// or https:// address (libcurl) or a file: path and keeps what it fetched, and what is
/// active, in the key/value store, so values fetched in one launch can be activated later, as on
/// a phone. Every fetched value is checked before it is stored; values stored earlier are checked
/// again when loaded. Without a source every fetch fails at once (an offline device): the
/// defaults and whatever was activated earlier stay. Main thread; downloads run on a worker.
class FirebaseRemoteConfig : public Quill::Internal::IFirebaseRemoteConfigImpl {
public:
    /// The problem with `text` as the value of `key`, or empty when it can be used. Runs on the
    /// worker thread too: it must touch no shared state.
    using ValueCheck = std::function<std::string(const std::string& key, const std::string& text)>;

    struct Settings {
        /// "http://…", "https://…", "file:path", or empty for no remote source.
        std::string source;
        /// Longest a fetch may take, connection included.
        std::chrono::milliseconds timeout{5000};
        /// Longest the host-name lookup and connection may take.
        std::chrono::milliseconds connectTimeout{3000};
        /// Checks each value; none means every text is usable.
        ValueCheck check{};
        /// Values this launch uses whatever was fetched, stored or defaulted (a developer's override,
        /// checked by the caller); never stored.
        std::map<std::string, std::string> pinned{};
        /// Closed by the platform before the engine goes; each binding has its own otherwise.
        std::shared_ptr<FetchGate> gate = std::make_shared<FetchGate>();
    };
    /// Store key of the fetched and active values and the last fetch's outcome.
    static constexpr const char* Key = "quill_remote_config_values";
    /// Latest fetch time a stored record may hold (2200-01-01, in milliseconds since 1970): far
    /// enough, and within what the system clock's nanoseconds can hold.
    static constexpr std::int64_t kLatestFetchTimeMs = 7258118400000;

    /// `store` must outlive the binding (the remote-configuration service holds both).
    FirebaseRemoteConfig(Quill::IDataManager& store, Settings settings);
    /// Stops a download still running (within about 50 ms); its result is dropped.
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
    std::shared_ptr<std::atomic<bool>> _cancel = std::make_shared<std::atomic<bool>>(false);
};

} // namespace Karvo::Sdk
