/*
 * Runs the game's whole start-up, from the launcher's scene to the start menu, and checks how
 * analytics fares on the way. The fixture installs process-wide service bindings, each test
 * supplies its own Firebase app, and one shared helper drives the engine while sampling the
 * launcher's progress. The tests then judge the run by those samples, the log, the registered
 * services and the event store. One test covers a healthy app; the parameterised one covers a
 * dependency check that reports failure or throws, where the menu must still appear.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/content_registry.h"
#include "game/manager/adjust_manager.h"
#include "game/manager/firebase_manager.h"
#include "game/manager/launcher.h"
#include "game/manager/service_initor.h"
#include "game/manager/service_locator.h"
#include "game/ui/start_menu.h"
#include "runtime/io/resources.h"
#include "sdk/analytics_store.h"
#include "sdk/firebase_analytics.h"
#include "sdk/firebase_app.h"
#include "sdk/firebase_remote_config.h"
#include "services/firebase/firebase_bindings.h"
#include "services/plugin_manager.h"
#include "services/service_locator.h"
#include "tests/support/content_dir.h"
#include "tests/support/engine_fixture.h"

namespace {

using Karvo::Manager::ServiceInitor;
using Quill::Internal::DependencyStatus;
using Quill::Internal::FirebaseBindings;

/// The whole start-up from the loading scene, with the desktop analytics SDK over the engine's
/// preferences database and the Firebase app answering as each test sets it.
class AnalyticsStartupTest : public KarvoTest::EngineTest {
protected:
    AnalyticsStartupTest() {
        // Start-up state is static and outlives a test, so it is reset here as well as in the
        // destructor, whatever ran earlier in the process.
        ServiceInitor::ResetForNewProcess();
        Runtime::Resources::SetContentRoot(KarvoTest::ContentDir());
        FirebaseBindings::InstallRemoteConfig(Karvo::Sdk::FirebaseRemoteConfig::Factory({}));
        FirebaseBindings::InstallAnalytics(&analytics);
    }
    ~AnalyticsStartupTest() override {
        // The engine goes first, while the bindings and service registrations its objects may use
        // are still in place. The analytics binding is then cleared before the `analytics` member
        // it points to is destroyed, which happens after this body.
        engine.reset();
        FirebaseBindings::InstallAnalytics(nullptr);
        FirebaseBindings::InstallRemoteConfig({});
        FirebaseBindings::InstallApp(nullptr);
        Quill::PluginManager::Reset();
        ServiceInitor::ResetForNewProcess();
        Karvo::Manager::ServiceLocator::Reset();
        Quill::ServiceLocator::Reset();
    }

    /// Starts from the loading scene with `app` and runs until the start menu shows (or 5 s);
    /// keeps every distinct start-up progress value seen on the way.
    bool StartUpToTheMenu(Karvo::Sdk::FirebaseApp& app) {
        FirebaseBindings::InstallApp(&app);
        Karvo::Content::RegisterScenes(engine->scenes());
        engine->scenes().LoadScene(Karvo::Manager::Launcher::kSceneName);
        // The condition does two jobs: each poll records the progress before looking for the menu,
        // so a value is seen only if it holds at some poll.
        return engine->RunUntil(
            [&] {
                // The launcher may be missing at a poll; the values last seen are then kept.
                if (const auto* launcher = engine->scenes().FindObjectOfType<Karvo::Manager::Launcher>()) {
                    progress.insert(launcher->startupProgress().Fraction());
                    totalSteps = launcher->startupProgress().total();
                }
                return engine->scenes().FindObjectOfType<Karvo::UI::StartMenu>() != nullptr;
            },
            5.0);
    }

    // The initialisation steps in the order they were logged, without the line that announces the
    // services as a whole.
    std::vector<std::string> BeginLines() const {
        std::vector<std::string> steps;
        for (const std::string& line : log.Lines(Runtime::LogLevel::Info)) {
            if (line.starts_with("Begin Initialize") && line != "Begin Initialize Services") {
                // Drops the six characters of "Begin ", so "Begin InitializeAudioManager" becomes
                // "InitializeAudioManager".
                steps.push_back(line.substr(6));
            }
        }
        return steps;
    }

    // Must be declared before `analytics`, which is constructed from it.
    Karvo::Sdk::AnalyticsStore store{*engine->preferences()};
    Karvo::Sdk::FirebaseAnalytics analytics{store};
    std::set<float> progress;
    int totalSteps = 0;
};

TEST_F(AnalyticsStartupTest, NineStepsInTheirPlacesAndTheBarMovesInNinths) {
    Karvo::Sdk::FirebaseApp app;
    ASSERT_TRUE(StartUpToTheMenu(app));
    EXPECT_EQ(BeginLines(), (std::vector<std::string>{"InitializeSceneLoader", "InitializeDefaultDataManager",
                                                      "InitializeAudioManager", "InitializeFirebaseManager",
                                                      "InitializeRemoteManager", "InitializeAdjustManager",
                                                      "InitializeDataManager", "InitializeLevelManager",
                                                      "InitializeAdsManager"}));
    EXPECT_EQ(totalSteps, 9);
    std::set<float> ninths;
    // Ten values, from 0/9 to 9/9. The sets compare floats exactly, so the division must round as
    // the launcher's fraction does, and a skipped or extra value fails the test.
    for (int k = 0; k <= 9; ++k) {
        ninths.insert(static_cast<float>(k) / 9.0F);
    }
    EXPECT_EQ(progress, ninths);
    EXPECT_TRUE(Karvo::Manager::ServiceLocator::ServiceAvailable<Karvo::Manager::FirebaseManager>());
    EXPECT_TRUE(Karvo::Manager::ServiceLocator::ServiceAvailable<Karvo::Manager::AdjustManager>());
    EXPECT_TRUE(Karvo::Manager::FirebaseManager::initCompleted());
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Info, "quill: Adjust: constructor"));
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Error).empty());
}

struct NoAnalyticsCase {
    const char* name;
    // Text given to the app for its check; empty selects the case where only the status signals
    // failure.
    const char* failure;
    // Text that must occur within the first error line, not the whole line.
    const char* error;
};

class NoAnalyticsStartupTest : public AnalyticsStartupTest, public ::testing::WithParamInterface<NoAnalyticsCase> {};

TEST_P(NoAnalyticsStartupTest, StartUpStillReachesTheStartMenu) {
    const NoAnalyticsCase& c = GetParam();
    Karvo::Sdk::FirebaseApp app(DependencyStatus::UnavailableMissing, c.failure);
    ASSERT_TRUE(StartUpToTheMenu(app)) << "start-up must not stay on the loading screen";
    EXPECT_FALSE(Karvo::Manager::FirebaseManager::initCompleted());
    EXPECT_TRUE(store.Last(-1).empty()) << "nothing recorded";
    const auto errors = log.Lines(Runtime::LogLevel::Error);
    // Fatal on purpose, since `errors[0]` is read next.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    // Tests for the empty string; when the check throws, more error lines are expected, so their
    // number is left open.
    if (*c.failure == '\0') {
        EXPECT_EQ(errors.size(), 1U) << "one error line for the whole start-up: " << ::testing::PrintToString(errors);
    }
}

// A check that throws is also reported by remote configuration, which awaits the same check
// (message, then stack trace, as every forgotten failure).
INSTANTIATE_TEST_SUITE_P(
    Cases, NoAnalyticsStartupTest,
    ::testing::Values(NoAnalyticsCase{"Unavailable", "", "Could not resolve all Firebase dependencies: UnavailableMissing"},
                      NoAnalyticsCase{"CheckThrows", "the check crashed", "analytics is off for this run: the check crashed"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
