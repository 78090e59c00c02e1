/*
 * Checks the remote configuration manager over a scripted SDK binding and a simulated device. The
 * device state outlives each manager, so Launch can discard one and build the next as a new
 * process over the same storage would. A fetch ends only when CompleteFetch is called, which lets
 * a test place the answer inside or after the one second that Initialize waits. Fetched values
 * reach GetString only after ActivateAsync has made them active, and until then the defaults
 * answer. Further cases cover the stored fetch time, Firebase being unavailable, and a manager
 * destroyed while it waits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/io/preferences.h"
#include "sdk/firebase_app.h"
#include "services/default_data_manager.h"
#include "services/firebase/firebase_bindings.h"
#include "services/firebase/firebase_manager.h"
#include "services/firebase_remote_config_manager.h"
#include "services/thread.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/firebase_test_bindings.h"

namespace KarvoTest {
namespace {

using Quill::FirebaseRemoteConfigManager;
using Quill::Internal::DependencyStatus;
using Quill::Internal::FirebaseBindings;
using Quill::Internal::FirebaseManager;
using Runtime::LogLevel;
using namespace std::chrono_literals;

/// What the remote-config SDK keeps on the device between launches, as the scripted binding sees it.
struct DeviceState {
    bool lastFetchSuccessful = false;
    std::chrono::system_clock::time_point fetchTime{};
    // The latest answer from the server. It differs from active between the end of a fetch and the
    // next activation.
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    // Starts as true because nothing has been fetched yet, so an activation finds nothing new.
    bool fetchedIsActive = true;
    // Per launch:
    std::optional<Quill::TaskSource<void>> pendingFetch;
    // Launch leaves this count alone; the test that reads it launches once.
    int initializeCalls = 0;
};

/// A remote-config binding whose fetch completes only when the test says so.
class ScriptedRemoteConfig : public Quill::Internal::IFirebaseRemoteConfigImpl {
public:
    explicit ScriptedRemoteConfig(DeviceState& device) : _device(device) {}

    bool IsLastFetchSuccessful() const override { return _device.lastFetchSuccessful; }
    std::chrono::system_clock::time_point FetchTime() const override { return _device.fetchTime; }
    void Initialize() override { ++_device.initializeCalls; }
    // The defaults stay in the binding and not in the device state, so each launch begins without
    // them until they are set again.
    Quill::Task<void> SetDefaultsAsync(const Quill::RemoteConfigDefaults& defaults) override {
        _defaults = defaults;
        return Quill::CompletedTask();
    }
    Quill::Task<void> FetchAsync(std::chrono::milliseconds) override {
        // Each call makes a new unfinished source in place of any earlier one. The time span
        // passed in is ignored.
        _device.pendingFetch.emplace();
        return _device.pendingFetch->task();
    }
    // False means that there was nothing new, not that the call failed. Only an activation that
    // brings in a waiting fetch gives true.
    Quill::Task<bool> ActivateAsync() override {
        if (_device.fetchedIsActive) {
            return Quill::FromResult(false);
        }
        // The whole map is replaced, so a key that the latest fetch lacks falls back to its
        // default again.
        _device.active = _device.fetched;
        _device.fetchedIsActive = true;
        return Quill::FromResult(true);
    }
    // Looks in the active values first, then in the defaults; a key found in neither gives an
    // empty text and no error.
    std::string GetString(const std::string& key) override {
        if (auto it = _device.active.find(key); it != _device.active.end()) {
            return it->second;
        }
        auto it = _defaults.find(key);
        return it == _defaults.end() ? std::string() : it->second;
    }

private:
    // Held by reference, so the state must outlive the manager that owns this binding.
    DeviceState& _device;
    Quill::RemoteConfigDefaults _defaults;
};

// The words "packaged" and "remote" in the values show which source answered. The timing test
// fetches only one of the two keys, so the other shows the fallback.
const Quill::RemoteConfigDefaults kDefaults = {{"enemy_strategy", "packaged strategy"}, {"ads_config", "packaged ads"}};

class RemoteConfigManagerTest : public EngineTest {
protected:
    /// A new process over the same device: fresh manager, fresh dependency check, same storage.
    void Launch() {
        // The old manager, its pending fetch and the process-wide Firebase state are all dropped
        // before the new manager is built, so nothing from the previous launch can answer in this
        // one.
        manager.reset();
        device.pendingFetch.reset();
        FirebaseManager::ResetForNewProcess();
        manager = std::make_shared<FirebaseRemoteConfigManager>(store, kDefaults,
                                                                std::make_unique<ScriptedRemoteConfig>(device));
    }

    /// The server answers the pending fetch with `values`.
    void CompleteFetch(std::map<std::string, std::string> values, std::chrono::system_clock::time_point at) {
        // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
        // function that returns void.
        ASSERT_TRUE(device.pendingFetch.has_value()) << "no fetch is running";
        device.fetched = std::move(values);
        device.fetchTime = at;
        device.lastFetchSuccessful = true;
        device.fetchedIsActive = false;
        // The source is copied and the slot emptied before the task completes. If completing it
        // resumes a waiter that starts another fetch, that fetch fills the slot, and a reset
        // afterwards would throw it away. The device state is set earlier for the same reason: a
        // waiter must find the new values.
        Quill::TaskSource<void> pending = *device.pendingFetch;
        device.pendingFetch.reset();
        pending.TrySetResult();
    }

    bool InitializeAndWait(double maxSeconds = 5.0) {
        Quill::Task<bool> task = manager->Initialize();
        EXPECT_TRUE(engine->RunUntil([&] { return task.IsCompleted(); }, maxSeconds));
        // Checks for completion again, because the wait may have run out of time, and only then
        // reads the result.
        return task.IsCompleted() && task.Result();
    }

    std::string StoredRecord() const { return prefs->GetString(FirebaseRemoteConfigManager::Key); }

    Karvo::Sdk::FirebaseApp app;
    // Refers to app, which is therefore declared first and destroyed later.
    FirebaseTestBindings bindings{app};
    std::shared_ptr<Runtime::Preferences> prefs = std::make_shared<Runtime::Preferences>(Runtime::Preferences::kInMemory);
    std::shared_ptr<Quill::DefaultDataManager> store = std::make_shared<Quill::DefaultDataManager>(prefs);
    // Declared before manager, so the manager and its binding are destroyed while this state still
    // exists.
    DeviceState device;
    std::shared_ptr<FirebaseRemoteConfigManager> manager;
};

TEST_F(RemoteConfigManagerTest, WithoutNetworkInitializeYieldsTrueAfterOneSecondWithThePackagedValues) {
    Launch();
    // Before Initialize the values come from the defaults given to the constructor, and a key
    // missing there throws. After it the binding answers, and the same key gives an empty text.
    EXPECT_EQ(manager->GetString("enemy_strategy"), "packaged strategy");
    EXPECT_THROW(
        {
            try {
                (void)manager->GetString("no_such_key");
            } catch (const std::exception& e) {
                // The text is checked here and the exception thrown on, because EXPECT_THROW looks
                // only at the type.
                EXPECT_STREQ(e.what(), "The given key 'no_such_key' was not present in the dictionary.");
                throw;
            }
        },
        std::exception);

    const double started = engine->clock().unscaledTime;
    // Nothing completes the fetch in this test, so the wait ends through the one-second limit, and
    // the result is still true.
    ASSERT_TRUE(InitializeAndWait());
    const double waited = engine->clock().unscaledTime - started;
    // The small tolerance allows for rounding when frame times are added up.
    EXPECT_GE(waited, 1.0 - 1e-6);
    EXPECT_LT(waited, 1.1);
    EXPECT_TRUE(manager->Initialize().SameAs(manager->Initialize()));
    EXPECT_EQ(manager->GetString("enemy_strategy"), "packaged strategy");
    // The binding answers now: a key without a default is simply empty.
    EXPECT_EQ(manager->GetString("no_such_key"), "");
    EXPECT_EQ(StoredRecord(), "");
}

struct FetchTiming {
    const char* name;
    // Counted from the call to Initialize: 0.4 falls within the one-second window and 1.5 after
    // it.
    double completeAfterSeconds;
    bool activeThisLaunch;
};

class RemoteConfigFetchTimingTest : public RemoteConfigManagerTest, public ::testing::WithParamInterface<FetchTiming> {};

TEST_P(RemoteConfigFetchTimingTest, AValueIsActiveThisLaunchOnlyIfItsFetchEndsWithinTheWindow) {
    const FetchTiming timing = GetParam();
    // The extra 123 ms show that the stored time is cut to whole seconds: 1700000000.123 becomes
    // 1700000000.
    const auto fetchedAt = std::chrono::system_clock::time_point(1'700'000'000'123ms);
    Launch();
    Quill::Task<bool> initialized = manager->Initialize();
    RunSeconds(timing.completeAfterSeconds);
    CompleteFetch({{"enemy_strategy", "remote strategy"}}, fetchedAt);
    // In the late case Initialize has already finished by now, half a second before the answer
    // came.
    ASSERT_TRUE(engine->RunUntil([&] { return initialized.IsCompleted(); }, 3.0));
    ASSERT_TRUE(initialized.Result());
    // Gives a late answer time to take effect, so the next check shows that it is not activated in
    // the middle of a launch.
    RunSeconds(2.0);
    EXPECT_EQ(manager->GetString("enemy_strategy"), timing.activeThisLaunch ? "remote strategy" : "packaged strategy");
    EXPECT_EQ(manager->GetString("ads_config"), "packaged ads");

    Launch();
    // No fetch is answered in this launch. The late values are activated now from what the device
    // kept, while the timely ones have been active since the first launch.
    ASSERT_TRUE(InitializeAndWait());
    EXPECT_EQ(manager->GetString("enemy_strategy"), "remote strategy") << "from the next launch on";
    // Whole seconds since 1970 of the activated fetch, compact.
    EXPECT_EQ(StoredRecord(), R"({"fetch_time":1700000000})");
}

INSTANTIATE_TEST_SUITE_P(Timings, RemoteConfigFetchTimingTest,
                         ::testing::Values(FetchTiming{"WithinTheWindow", 0.4, true},
                                           FetchTiming{"AfterTheWindow", 1.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigManagerTest, TheRecordChangesOnlyWhenAnActivationBringsNewValues) {
    prefs->SetString(FirebaseRemoteConfigManager::Key, R"({"fetch_time":5})");
    device.lastFetchSuccessful = true;
    device.fetched = device.active = {{"enemy_strategy", "remote strategy"}};
    device.fetchedIsActive = true;
    // Far from the stored 5, so a record rewritten without new values would show up as 1800000000.
    device.fetchTime = std::chrono::system_clock::time_point(1'800'000'000s);
    Launch();
    ASSERT_TRUE(InitializeAndWait());
    EXPECT_EQ(manager->GetString("enemy_strategy"), "remote strategy");
    EXPECT_EQ(StoredRecord(), R"({"fetch_time":5})");
}

struct UnavailableCase {
    const char* name;
    bool installApp;
    DependencyStatus status;
    const char* errorLine;
};

class RemoteConfigUnavailableTest : public RemoteConfigManagerTest,
                                    public ::testing::WithParamInterface<UnavailableCase> {};

TEST_P(RemoteConfigUnavailableTest, TheDefaultsServeTheWholeProcess) {
    const UnavailableCase c = GetParam();
    Karvo::Sdk::FirebaseApp configured(c.status);
    // Done before Launch, so the dependency check of the new process meets this app, or none at
    // all.
    FirebaseBindings::InstallApp(c.installApp ? &configured : nullptr);
    // Values fetched in an earlier launch are waiting; they must not be used.
    device.lastFetchSuccessful = true;
    device.fetched = {{"ads_config", "remote ads"}};
    device.fetchedIsActive = false;
    Launch();
    ASSERT_TRUE(InitializeAndWait());
    // Runs well past the one-second window, so that a late step would have shown itself before the
    // checks.
    RunSeconds(3.0);
    EXPECT_EQ(manager->GetString("ads_config"), "packaged ads");
    // With Firebase unavailable the remote config binding is neither initialised nor activated,
    // and the waiting values stay where they are.
    EXPECT_EQ(device.initializeCalls, 0);
    EXPECT_FALSE(device.fetchedIsActive);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "FirebaseManager: InitializeImpl"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.errorLine));
    // A failed check has to stop before the default instance is created. Where no app is
    // installed, this object is never used, so the check holds by itself.
    EXPECT_FALSE(configured.defaultInstanceCreated());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigUnavailableTest,
    ::testing::Values(UnavailableCase{"DependenciesUnavailable", true, DependencyStatus::UnavailableUpdaterequired,
                                      "Could not resolve all Firebase dependencies"},
                      UnavailableCase{"NoAppBinding", false, DependencyStatus::Available, "Cannot find Firebase.FirebaseApp"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigManagerTest, TheDependencyCheckRunsOnceAndLogsItsResult) {
    Quill::Task<bool> first = FirebaseManager::Initialize();
    // Both calls get the same task, so the check is not started twice in one process.
    EXPECT_TRUE(first.SameAs(FirebaseManager::Initialize()));
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(app.defaultInstanceCreated());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "FirebaseManager: CheckAndFixDependenciesAsync result = Available"));
}

TEST_F(RemoteConfigManagerTest, BuildingWithoutARemoteConfigBindingFailsWithTheSdkClassName) {
    FirebaseBindings::InstallRemoteConfig({});
    try {
        // Without a third argument the manager relies on the installed remote config binding, and
        // that was just replaced by an empty one. The failure comes from the constructor, not from
        // a later call.
        FirebaseRemoteConfigManager missing(store, kDefaults);
        FAIL() << "constructed without a binding";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Cannot find Firebase.RemoteConfig.FirebaseRemoteConfig");
    }
}

TEST_F(RemoteConfigManagerTest, AManagerGoneDuringTheWindowIsNotTouchedWhenTheWindowEnds) {
    Launch();
    Quill::Task<bool> initialized = manager->Initialize();
    RunSeconds(0.3);
    // Dropped at 0.3 seconds, inside the window; the next 1.5 seconds carry the clock to 1.8, past
    // its end, where the waiting steps would have gone on.
    manager.reset();
    RunSeconds(1.5);
    // The waiting steps stop without touching the manager (ASan would catch a use after free).
    EXPECT_TRUE(!initialized.IsCompleted() || !initialized.IsFaulted());
}

} // namespace
} // namespace KarvoTest
