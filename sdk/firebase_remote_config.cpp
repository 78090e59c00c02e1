#include "sdk/firebase_remote_config.h"

#include <map>
#include <optional>
#include <utility>

#include "runtime/core/log.h"
#include "sdk/config_source.h"
#include "sdk/remote_config_payload.h"
#include "services/thread.h"

namespace Karvo::Sdk {
namespace {

using Values = std::map<std::string, std::string>;
using SystemClock = std::chrono::system_clock;

/// One set of values and when it was fetched (milliseconds since 1970; 0: never).
struct Snapshot {
    std::int64_t fetch_time_ms = 0;
    Values values;
};

/// The stored record: the last fetch's outcome, what it brought, and what is active.
struct Stored {
    std::string last_fetch_status = "none";
    Snapshot fetched;
    Snapshot active;
};

void to_json(Quill::Json& json, const Snapshot& s) { json = Quill::Json{{"fetch_time_ms", s.fetch_time_ms}, {"values", s.values}}; }

void from_json(const Quill::Json& json, Snapshot& s) {
    json.at("fetch_time_ms").get_to(s.fetch_time_ms);
    s.values.clear();
    for (const auto& [key, value] : json.at("values").items()) {
        s.values.emplace(key, value.get<std::string>());
    }
}

void to_json(Quill::Json& json, const Stored& s) {
    json = Quill::Json{{"last_fetch_status", s.last_fetch_status}, {"fetched", s.fetched}, {"active", s.active}};
}

void from_json(const Quill::Json& json, Stored& s) {
    json.at("last_fetch_status").get_to(s.last_fetch_status);
    json.at("fetched").get_to(s.fetched);
    json.at("active").get_to(s.active);
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SystemClock::now().time_since_epoch()).count();
}

/// What the worker hands back to the main thread.
struct Outcome {
    Values values;
    std::string error;
    /// The source answered, but with something that is not a configuration.
    bool rejected = false;
};

Outcome Download(const std::string& source, std::chrono::milliseconds timeout) {
    Outcome outcome;
    ConfigSource::Result read = ConfigSource::Read(source, timeout);
    if (!read.ok()) {
        outcome.error = std::move(read.error);
        return outcome;
    }
    RemoteConfigPayload::Result payload = RemoteConfigPayload::Parse(read.text);
    if (!payload.ok()) {
        outcome.error = "the payload is not a JSON object of texts: " + payload.error;
        outcome.rejected = true;
        return outcome;
    }
    outcome.values = std::move(payload.values);
    return outcome;
}

} // namespace

struct FirebaseRemoteConfig::Core {
    Quill::IDataManager* store = nullptr;
    Settings settings;
    Stored stored;
    Quill::RemoteConfigDefaults defaults;
    std::optional<Quill::TaskSource<void>> pendingFetch;
    bool warnedNoSource = false;

    void Save() { store->Set(Key, stored); }

    void FinishFetch(const Outcome& outcome) {
        if (outcome.error.empty()) {
            stored.last_fetch_status = "success";
            stored.fetched = Snapshot{NowMs(), outcome.values};
            Runtime::Log::Info("RemoteConfig: FetchAsync: source = " + settings.source +
                               ": values = " + std::to_string(outcome.values.size()));
        } else {
            stored.last_fetch_status = "failure";
            const std::string line = "RemoteConfig: FetchAsync: source = " + settings.source + ": " + outcome.error +
                                     "; the fetch failed, the active values stay";
            if (outcome.rejected) {
                Runtime::Log::Error(line);
            } else {
                Runtime::Log::Warning(line);
            }
        }
        Save();
        if (pendingFetch) {
            // Copies share the task; completing may resume callers that start the next fetch.
            Quill::TaskSource<void> pending = *pendingFetch;
            pendingFetch.reset();
            pending.TrySetResult();
        }
    }
};

FirebaseRemoteConfig::FirebaseRemoteConfig(Quill::IDataManager& store, Settings settings)
    : _core(std::make_shared<Core>()) {
    _core->store = &store;
    _core->settings = std::move(settings);
}

FirebaseRemoteConfig::~FirebaseRemoteConfig() {
    if (_worker.joinable()) {
        _worker.join();
    }
}

Quill::Internal::FirebaseBindings::RemoteConfigFactory FirebaseRemoteConfig::Factory(Settings settings) {
    return [settings](Quill::IDataManager& store) { return std::make_unique<FirebaseRemoteConfig>(store, settings); };
}

bool FirebaseRemoteConfig::IsLastFetchSuccessful() const { return _core->stored.last_fetch_status == "success"; }

SystemClock::time_point FirebaseRemoteConfig::FetchTime() const {
    return SystemClock::time_point(std::chrono::milliseconds(_core->stored.fetched.fetch_time_ms));
}

void FirebaseRemoteConfig::Initialize() { _core->stored = _core->store->Get<Stored>(Key, Stored{}); }

Quill::Task<void> FirebaseRemoteConfig::SetDefaultsAsync(const Quill::RemoteConfigDefaults& defaults) {
    _core->defaults = defaults;
    return Quill::CompletedTask();
}

Quill::Task<void> FirebaseRemoteConfig::FetchAsync(std::chrono::milliseconds cacheExpiration) {
    Core& core = *_core;
    if (core.pendingFetch) {
        return core.pendingFetch->task();
    }
    if (IsLastFetchSuccessful() && NowMs() - core.stored.fetched.fetch_time_ms < cacheExpiration.count()) {
        return Quill::CompletedTask();
    }
    core.pendingFetch.emplace();
    Quill::Task<void> task = core.pendingFetch->task();
    if (core.settings.source.empty()) {
        if (!core.warnedNoSource) {
            core.warnedNoSource = true;
            Runtime::Log::Info("RemoteConfig: FetchAsync: no remote source is configured; the fetch fails at once");
        }
        core.FinishFetch(Outcome{{}, "no remote source", false});
        return task;
    }
    if (!Quill::Thread::IsInitialized()) {
        core.FinishFetch(Outcome{{}, "the main-thread dispatch is not initialised (Thread.Initialize)", false});
        return task;
    }
    if (_worker.joinable()) {
        // The previous download has already posted its result; it is only finishing.
        _worker.join();
    }
    _worker = std::thread([weak = std::weak_ptr<Core>(_core), source = core.settings.source,
                           timeout = core.settings.timeout] {
        Outcome outcome = Download(source, timeout);
        try {
            Quill::Thread::RunOnLibraryThread([weak, outcome = std::move(outcome)] {
                if (auto alive = weak.lock()) {
                    alive->FinishFetch(outcome);
                }
            });
        } catch (const std::exception& e) {
            Runtime::Log::Error(std::string("RemoteConfig: FetchAsync: cannot hand the result to the main thread: ") + e.what());
        }
    });
    return task;
}

Quill::Task<bool> FirebaseRemoteConfig::ActivateAsync() {
    Core& core = *_core;
    const Snapshot& fetched = core.stored.fetched;
    if (fetched.fetch_time_ms == 0 || fetched.fetch_time_ms == core.stored.active.fetch_time_ms) {
        return Quill::FromResult(false);
    }
    core.stored.active = fetched;
    core.Save();
    return Quill::FromResult(true);
}

std::string FirebaseRemoteConfig::GetString(const std::string& key) {
    const Core& core = *_core;
    if (auto it = core.stored.active.values.find(key); it != core.stored.active.values.end()) {
        return it->second;
    }
    if (auto it = core.defaults.find(key); it != core.defaults.end()) {
        return it->second;
    }
    return {};
}

} // namespace Karvo::Sdk
