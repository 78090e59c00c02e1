/*
 * Fetches key-to-text values in the background, stores them, and serves them only once activated.
 * FetchAsync starts a worker that downloads, parses and checks; the outcome passes through the
 * gate to the main thread, where Core::FinishFetch records it, saves and completes the task
 * callers share. ActivateAsync copies the fetched snapshot over the active one, which GetString
 * reads. Initialize belongs before these calls, since it replaces the record in memory with the
 * stored one.
 */
#include "sdk/firebase_remote_config.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/core/log.h"
#include "sdk/config_source.h"
#include "sdk/remote_config_payload.h"
#include "services/text_excerpt.h"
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
    // Only "success" is ever compared against, so "none" and any unknown stored text count as no
    // successful fetch.
    std::string last_fetch_status = "none";
    Snapshot fetched;
    Snapshot active;
};

// The field names must match those in ReadSnapshot, which reads back what this writes.
void to_json(Quill::Json& json, const Snapshot& s) { json = Quill::Json{{"fetch_time_ms", s.fetch_time_ms}, {"values", s.values}}; }

void ReadSnapshot(Quill::RecordReader& reader, Snapshot& s) {
    reader.Int64("fetch_time_ms", s.fetch_time_ms, 0, FirebaseRemoteConfig::kLatestFetchTimeMs);
    reader.StringMap("values", s.values);
}

void to_json(Quill::Json& json, const Stored& s) {
    json = Quill::Json{{"last_fetch_status", s.last_fetch_status}, {"fetched", s.fetched}, {"active", s.active}};
}

void ReadRecord(Quill::RecordReader& reader, Stored& s) {
    reader.String("last_fetch_status", s.last_fetch_status);
    reader.Object("fetched", [&s](Quill::RecordReader& inner) { ReadSnapshot(inner, s.fetched); });
    reader.Object("active", [&s](Quill::RecordReader& inner) { ReadSnapshot(inner, s.active); });
}

/// Drops the values of `snapshot` that `check` refuses; yields a note per dropped value.
std::vector<std::string> DropUnusable(Snapshot& snapshot, const FirebaseRemoteConfig::ValueCheck& check,
                                      const char* which) {
    std::vector<std::string> notes;
    if (!check) {
        return notes;
    }
    for (auto it = snapshot.values.begin(); it != snapshot.values.end();) {
        const std::string problem = check(it->first, it->second);
        if (problem.empty()) {
            ++it;
            continue;
        }
        notes.push_back(std::string(which) + " value of \"" + Quill::TextExcerpt::Of(it->first) + "\": " + problem);
        // erase yields the next entry, so the iterator advances by itself only past values that
        // are kept.
        it = snapshot.values.erase(it);
    }
    return notes;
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

/// Reads, parses and checks one payload: everything that costs time happens here, on the worker.
Outcome Download(const std::string& source, const ConfigSource::Limits& limits,
                 const FirebaseRemoteConfig::ValueCheck& check, const std::function<bool()>& stop) {
    Outcome outcome;
    ConfigSource::Result read = ConfigSource::Read(source, limits, stop);
    if (!read.ok()) {
        outcome.error = Quill::TextExcerpt::Of(read.error, 240);
        return outcome;
    }
    RemoteConfigPayload::Result payload = RemoteConfigPayload::Parse(read.text);
    if (!payload.ok()) {
        outcome.error = "the payload is not a JSON object of texts: " + payload.error;
        outcome.rejected = true;
        return outcome;
    }
    // A Snapshot only so that DropUnusable can work on it. The time of 0 goes no further:
    // FinishFetch stamps the values when it records them.
    Snapshot checked{0, std::move(payload.values)};
    const std::vector<std::string> refused = DropUnusable(checked, check, "the fetched");
    if (!refused.empty()) {
        // A half-usable configuration is refused whole: its values were meant to go together.
        outcome.error = refused.front();
        // Makes FinishFetch log an error instead of a warning: the source was reached, but its
        // content is unusable.
        outcome.rejected = true;
        return outcome;
    }
    outcome.values = std::move(checked.values);
    return outcome;
}

} // namespace

// The state that must be reachable from a late fetch result. It is held by shared_ptr so that the
// worker can carry a weak_ptr, and it is changed on the main thread only, hence no lock.
struct FirebaseRemoteConfig::Core {
    Quill::IDataManager* store = nullptr;
    Settings settings;
    Stored stored;
    Quill::RemoteConfigDefaults defaults;
    std::optional<Quill::TaskSource<void>> pendingFetch;
    bool warnedNoSource = false;

    void Save() { store->Set(Key, stored); }

    // A failure changes only the status: the values and time of the last good fetch stay and can
    // still be activated. The task completes normally either way, so callers learn the outcome
    // from IsLastFetchSuccessful.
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
        // Saved before the task completes, so resumed callers find the outcome already recorded.
        Save();
        if (pendingFetch) {
            // Copies share the task; completing may resume callers that start the next fetch.
            Quill::TaskSource<void> pending = *pendingFetch;
            // Cleared before completing, or a resumed caller's FetchAsync would be given this
            // finished task instead of a new fetch.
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
    // The flag makes the worker's stop check say true; the join is then needed because destroying
    // a joinable std::thread terminates the process.
    _cancel->store(true);
    if (_worker.joinable()) {
        _worker.join();
    }
}

Quill::Internal::FirebaseBindings::RemoteConfigFactory FirebaseRemoteConfig::Factory(Settings settings) {
    // Each binding gets a copy of the settings, but the copies share one gate, so closing it cuts
    // off all of them.
    return [settings](Quill::IDataManager& store) { return std::make_unique<FirebaseRemoteConfig>(store, settings); };
}

bool FirebaseRemoteConfig::IsLastFetchSuccessful() const { return _core->stored.last_fetch_status == "success"; }

SystemClock::time_point FirebaseRemoteConfig::FetchTime() const {
    // Before any fetch this is the start of 1970. The latest time accepted on load, 7258118400000
    // ms, is about 7.26e18 ns, below the 9.22e18 a signed 64-bit count can hold.
    return SystemClock::time_point(std::chrono::milliseconds(_core->stored.fetched.fetch_time_ms));
}

void FirebaseRemoteConfig::Initialize() {
    Core& core = *_core;
    core.stored = core.store->Get<Stored>(Key, Stored{});
    // A value stored by an older build, or edited by hand, gets the same check a fetched one gets.
    std::vector<std::string> notes = DropUnusable(core.stored.active, core.settings.check, "the active");
    for (std::string& note : DropUnusable(core.stored.fetched, core.settings.check, "the fetched")) {
        notes.push_back(std::move(note));
    }
    if (notes.empty()) {
        return;
    }
    const std::string backup = std::string(Key) + std::string(Quill::IDataManager::kBackupSuffix);
    // Must come before Save below, which overwrites the stored text under Key with the reduced
    // record.
    core.store->SetString(backup, core.store->GetString(Key));
    for (const std::string& note : notes) {
        Runtime::Log::Warning("RemoteConfig: Initialize: " + note + "; the default is used, the stored text is kept under " +
                              backup);
    }
    core.Save();
}

Quill::Task<void> FirebaseRemoteConfig::SetDefaultsAsync(const Quill::RemoteConfigDefaults& defaults) {
    // Replaces the earlier defaults as a whole instead of merging, and they are not part of the
    // stored record, so each launch has to set them again.
    _core->defaults = defaults;
    return Quill::CompletedTask();
}

Quill::Task<void> FirebaseRemoteConfig::FetchAsync(std::chrono::milliseconds cacheExpiration) {
    Core& core = *_core;
    // Callers during a running fetch share its task; their own cacheExpiration is not considered.
    if (core.pendingFetch) {
        return core.pendingFetch->task();
    }
    // A fetch time in the future (a clock set back) is not fresh: fetching again is the safe side.
    const std::int64_t age = NowMs() - core.stored.fetched.fetch_time_ms;
    // With an expiration of 3600000 ms, values fetched 600000 ms ago are still fresh and no
    // download starts. An expiration of 0 always fetches, as no age is both at least 0 and below
    // 0.
    if (IsLastFetchSuccessful() && age >= 0 && age < cacheExpiration.count()) {
        return Quill::CompletedTask();
    }
    core.pendingFetch.emplace();
    // Taken now because FinishFetch, called directly on the early exits below, empties
    // pendingFetch.
    Quill::Task<void> task = core.pendingFetch->task();
    if (core.settings.source.empty()) {
        if (!core.warnedNoSource) {
            core.warnedNoSource = true;
            Runtime::Log::Info("RemoteConfig: FetchAsync: no remote source is configured; the fetch fails at once");
        }
        core.FinishFetch(Outcome{{}, "no remote source", false});
        return task;
    }
    // Checked before a thread starts: without the dispatch a worker could not hand its result
    // back, and the task would stay open.
    if (!Quill::Thread::IsInitialized()) {
        core.FinishFetch(Outcome{{}, "the main-thread dispatch is not initialised (Thread.Initialize)", false});
        return task;
    }
    // Assigning to a std::thread that is still joinable terminates the process, so the old one is
    // joined first.
    if (_worker.joinable()) {
        // The previous download has already posted its result; it is only finishing.
        _worker.join();
    }
    const Settings& settings = core.settings;
    const ConfigSource::Limits limits{.connectTimeout = settings.connectTimeout,
                                      .timeout = settings.timeout,
                                      .maxBytes = RemoteConfigPayload::kMaxBytes};
    // The worker gets copies of all it needs and reads nothing from Core, which the main thread
    // may change meanwhile. The weak pointer keeps it from prolonging Core's life.
    _worker = std::thread([weak = std::weak_ptr<Core>(_core), source = settings.source, limits, check = settings.check,
                           gate = settings.gate, cancel = _cancel] {
        // Two independent reasons to stop: this object is being destroyed, or the platform has
        // closed the gate.
        const auto stop = [&] { return cancel->load() || gate->IsClosed(); };
        Outcome outcome = Download(source, limits, check, stop);
        // Capturing by reference works because Post runs the callback before it returns. A closed
        // gate does not run it, and the outcome is dropped.
        gate->Post([&] {
            // An exception leaving the thread function would terminate the process, so it is
            // logged here.
            try {
                Quill::Thread::RunOnLibraryThread([weak, outcome = std::move(outcome)] {
                    if (auto alive = weak.lock()) {
                        alive->FinishFetch(outcome);
                    }
                });
            } catch (const std::exception& e) {
                Runtime::Log::Error(std::string("RemoteConfig: FetchAsync: cannot hand the result to the main thread: ") +
                                    e.what());
            }
        });
    });
    return task;
}

Quill::Task<bool> FirebaseRemoteConfig::ActivateAsync() {
    Core& core = *_core;
    const Snapshot& fetched = core.stored.fetched;
    // The fetch time identifies a snapshot. Fetched at 1000 with active at 0, the first call
    // copies and answers true; a second finds 1000 on both sides and answers false.
    if (fetched.fetch_time_ms == 0 || fetched.fetch_time_ms == core.stored.active.fetch_time_ms) {
        return Quill::FromResult(false);
    }
    core.stored.active = fetched;
    core.Save();
    return Quill::FromResult(true);
}

// The first hit wins: pinned, then active, then default. Values fetched but not yet activated are
// not consulted, and an unknown key gives an empty text, just like a key whose value is empty.
std::string FirebaseRemoteConfig::GetString(const std::string& key) {
    const Core& core = *_core;
    if (auto it = core.settings.pinned.find(key); it != core.settings.pinned.end()) {
        return it->second;
    }
    if (auto it = core.stored.active.values.find(key); it != core.stored.active.values.end()) {
        return it->second;
    }
    if (auto it = core.defaults.find(key); it != core.defaults.end()) {
        return it->second;
    }
    return {};
}

} // namespace Karvo::Sdk
