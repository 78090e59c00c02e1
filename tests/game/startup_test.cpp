/*
 * Tests start-up from the bare step runner up to the launcher scene. RunStartup asks a factory for
 * a plan, runs its steps in order while reporting to a StartupProgress, and then makes the
 * registrations. ServiceInitor supplies the real plan, and the launcher shows the progress as a
 * bar before it opens the start menu. Much of the state is process-wide (service locators,
 * Firebase bindings, the shared start-up task), so the fixture resets it around each test. Some
 * tests replace the launcher's initialize function to control when start-up advances, finishes or
 * fails.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "content/content_registry.h"
#include "game/manager/data_manager.h"
#include "game/manager/adjust_manager.h"
#include "game/manager/firebase_manager.h"
#include "game/manager/launcher.h"
#include "game/manager/level_manager.h"
#include "game/match/event_manager.h"
#include "game/manager/ads_manager.h"
#include "game/manager/service_initor.h"
#include "game/manager/service_locator.h"
#include "game/manager/startup_sequence.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_loop.h"
#include "runtime/io/resources.h"
#include "sdk/firebase_app.h"
#include "sdk/firebase_remote_config.h"
#include "services/firebase/firebase_bindings.h"
#include "services/firebase/firebase_manager.h"
#include "tests/support/content_dir.h"
#include "services/default_audio_manager.h"
#include "services/default_data_manager.h"
#include "services/firebase_remote_config_manager.h"
#include "services/default_scene_loader.h"
#include "services/facebook_sdk.h"
#include "services/plugin_manager.h"
#include "services/service_locator.h"
#include "services/task_extensions.h"
#include "services/thread.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using Karvo::Manager::RunStartup;
using Karvo::Manager::ServiceLocator;
using Karvo::Manager::StartupPlan;
using Karvo::Manager::StartupProgress;
using Karvo::Manager::StartupStep;

class StartupTest : public KarvoTest::EngineTest {
protected:
    StartupTest() {
        // The library's start, as the launcher makes it (attribution creates its plugin).
        Quill::PluginManager::InitializePlugins();
        log.Clear();
        Karvo::Manager::ServiceInitor::ResetForNewProcess();
        Runtime::Resources::SetContentRoot(KarvoTest::ContentDir());
        // The binding receives the address of a fixture member, so it must be withdrawn before
        // that member is destroyed.
        Quill::Internal::FirebaseBindings::InstallApp(&_firebaseApp);
        Quill::Internal::FirebaseBindings::InstallRemoteConfig(Karvo::Sdk::FirebaseRemoteConfig::Factory({}));
    }
    ~StartupTest() override {
        // The engine goes first, so its scenes and objects are torn down while the services and
        // bindings are still in place. The Firebase app member outlives this whole body, which
        // lets the binding to it be cleared below.
        engine.reset();
        Quill::Internal::FirebaseBindings::InstallRemoteConfig({});
        Quill::Internal::FirebaseBindings::InstallApp(nullptr);
        Quill::PluginManager::Reset();
        Karvo::Manager::ServiceInitor::ResetForNewProcess();
        Karvo::Manager::ServiceLocator::Reset();
        Quill::ServiceLocator::Reset();
    }

    Karvo::Sdk::FirebaseApp _firebaseApp;

    /// Nine steps that finish at once; `failAt` (1-based) throws instead.
    StartupPlan NineSteps(std::vector<std::string>* ran, bool* registered, int failAt = 0) {
        StartupPlan plan;
        for (int i = 1; i <= 9; ++i) {
            // The step reads its captures from the closure stored in the plan, so the plan must
            // live until the step has run. Capturing by value gives each step its own number; a
            // reference to the loop variable would dangle.
            plan.steps.push_back({"Step" + std::to_string(i), [=]() -> Quill::Task<bool> {
                                      ran->push_back("Step" + std::to_string(i));
                                      if (i == failAt) {
                                          // The co_return below makes this lambda a coroutine, so
                                          // the exception is handed to the coroutine's promise and
                                          // ends up in the task instead of leaving the call. The
                                          // name was recorded before the throw, so a failing step
                                          // still counts as run.
                                          throw Runtime::Error("step " + std::to_string(i) + " failed");
                                      }
                                      co_return i != 4; // a step yielding false does not stop start-up
                                  }});
        }
        plan.registrations.push_back({"Everything", [registered] { *registered = true; }});
        return plan;
    }
};

TEST_F(StartupTest, StepsRunInOrderWithProgressInNinthsEvery100Milliseconds) {
    auto progress = std::make_shared<StartupProgress>();
    std::vector<std::string> ran;
    bool registered = false;
    auto task = RunStartup(progress, [&] { return NineSteps(&ran, &registered); });
    // No frame has run yet: the plan is created and its size reported during the call itself.
    EXPECT_EQ(progress->total(), 9);

    // Progress changes: (time, steps done). The first step finishes on the call itself.
    std::vector<std::pair<double, int>> changes{{engine->clock().unscaledTime, progress->current()}};
    // The time limit keeps a start-up that never completes from hanging the test; the assertion
    // after the loop reports that case.
    while (!task.IsCompleted() && engine->clock().unscaledTime < 5.0) {
        engine->RunFrame();
        if (progress->current() != changes.back().second) {
            changes.emplace_back(engine->clock().unscaledTime, progress->current());
        }
        // Checked after each frame, this catches a registration made too early as well as a
        // completion without one.
        EXPECT_EQ(registered, task.IsCompleted()) << "registration is the last thing start-up does";
    }
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_TRUE(registered);
    ASSERT_EQ(changes.size(), 9U);
    for (std::size_t k = 0; k < changes.size(); ++k) {
        // Entry k is the moment when k + 1 steps were done: entry 0 is step 1 at 0.0 s, and entry
        // 8 is step 9 at 0.8 s. The 0.1 s pause after step 9 then puts completion at 0.9 s.
        EXPECT_EQ(changes[k].second, static_cast<int>(k + 1));
        EXPECT_NEAR(changes[k].first, 0.1 * static_cast<double>(k), 1e-6) << "step " << k + 1;
    }
    EXPECT_NEAR(engine->clock().unscaledTime, 0.9, 1e-6) << "the pause after the last step comes before registration";
    EXPECT_EQ(ran.size(), 9U);

    const auto lines = log.Lines(Runtime::LogLevel::Info);
    ASSERT_GE(lines.size(), 20U);
    EXPECT_EQ(lines[0], "Begin Initialize Services");
    EXPECT_EQ(lines[1], "Begin Step1");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The measured time after the bracket varies and is not compared.
    EXPECT_EQ(lines[2].rfind("End Step1 [", 0), 0U);
    EXPECT_NE(lines[2].find(" msec]"), std::string::npos);
    EXPECT_EQ(lines[19].rfind("End Initialize Services [", 0), 0U);
}

TEST_F(StartupTest, AFailingStepStopsStartUpBeforeRegistration) {
    auto progress = std::make_shared<StartupProgress>();
    std::vector<std::string> ran;
    bool registered = false;
    auto task = RunStartup(progress, [&] { return NineSteps(&ran, &registered, 3); });
    RunSeconds(2.0);
    ASSERT_TRUE(task.IsFaulted());
    // Step 3 is in the list because it started, but progress counts finished steps and stays at 2
    // of 9. Two seconds would have been enough for all nine steps, so the missing ones were
    // skipped, not late.
    EXPECT_EQ(ran, (std::vector<std::string>{"Step1", "Step2", "Step3"}));
    EXPECT_EQ(progress->current(), 2);
    EXPECT_FLOAT_EQ(progress->Fraction(), 2.0F / 9.0F);
    EXPECT_FALSE(registered);
    EXPECT_FALSE(log.Contains("End Step3"));
}

TEST_F(StartupTest, AFailureWhileCreatingServicesEndsBeforeTheFirstStep) {
    auto progress = std::make_shared<StartupProgress>();
    // The progress is given leftovers from a previous run, 1 of 3, to show that they are cleared
    // even when the plan cannot be created.
    progress->Begin(3);
    progress->StepDone();
    auto task = RunStartup(progress, []() -> StartupPlan { throw Runtime::Error("Configs/enemy_strategy missing"); });
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(progress->total(), 0) << "a new run starts from nothing";
    // With a total of 0 the fraction must come out as 0, not as the result of a division by zero.
    EXPECT_FLOAT_EQ(progress->Fraction(), 0.0F);
    EXPECT_FALSE(log.Contains("Begin Step"));
}

TEST_F(StartupTest, InitializeReturnsTheFirstTaskAndRegistersTheServicesOnce) {
    auto progress = std::make_shared<StartupProgress>();
    auto other = std::make_shared<StartupProgress>();
    auto first = Karvo::Manager::ServiceInitor::Initialize(progress);
    auto second = Karvo::Manager::ServiceInitor::Initialize(other);
    // Both calls must share one task; a second run would repeat the steps and the registrations.
    EXPECT_TRUE(first.SameAs(second));
    RunSeconds(2.0);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_FALSE(first.IsFaulted());
    EXPECT_TRUE(Karvo::Manager::ServiceInitor::Initialize(other).SameAs(first)) << "also after it finished";
    EXPECT_FLOAT_EQ(progress->Fraction(), 1.0F);
    EXPECT_EQ(other->total(), 0) << "a later caller's progress is left alone";
    EXPECT_NE(Quill::ServiceLocator::Resolve<Quill::DefaultSceneLoader>(), nullptr);
    EXPECT_TRUE(Karvo::Manager::ServiceLocator::ServiceAvailable<Engine::Manager::EventManager>());
    EXPECT_TRUE(Karvo::Manager::ServiceLocator::ServiceAvailable<Karvo::Manager::LevelManager>());
}

TEST_F(StartupTest, TheRealPlanInitialisesAndRegistersInTheDocumentedOrder) {
    // This builds the plan without running its steps. The registrations are then made by hand, one
    // at a time, so that the effect of each can be seen.
    StartupPlan plan = Karvo::Manager::ServiceInitor::CreateServices();
    std::vector<std::string> steps;
    for (const StartupStep& step : plan.steps) {
        steps.push_back(step.name);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"InitializeSceneLoader", "InitializeDefaultDataManager", "InitializeAudioManager",
                                               "InitializeFirebaseManager", "InitializeRemoteManager", "InitializeAdjustManager",
                                               "InitializeDataManager", "InitializeLevelManager",
                                               "InitializeAdsManager"}));

    // Each registration adds exactly the service it names, in this order.
    const std::vector<std::pair<std::string, std::function<bool()>>> expected{
        {"Quill.DefaultSceneLoader", [] { return Quill::ServiceLocator::TryResolve<Quill::ISceneLoader>() != nullptr; }},
        {"Quill.DefaultDataManager", [] { return Quill::ServiceLocator::TryResolve<Quill::IDataManager>() != nullptr; }},
        {"Quill.DefaultAudioManager", [] { return Quill::ServiceLocator::TryResolve<Quill::IAudioManager>() != nullptr; }},
        {"Quill.FirebaseRemoteConfigManager",
         [] { return Quill::ServiceLocator::TryResolve<Quill::IRemoteConfigManager>() != nullptr; }},
        {"Karvo.Manager.FirebaseManager", [] { return ServiceLocator::ServiceAvailable<Karvo::Manager::FirebaseManager>(); }},
        {"Karvo.Manager.AdjustManager", [] { return ServiceLocator::ServiceAvailable<Karvo::Manager::AdjustManager>(); }},
        {"Karvo.Manager.DataManager", [] { return ServiceLocator::ServiceAvailable<Karvo::Manager::DataManager>(); }},
        {"Karvo.Manager.LevelManager", [] { return ServiceLocator::ServiceAvailable<Karvo::Manager::LevelManager>(); }},
        {"Karvo.Manager.AdsManager", [] { return ServiceLocator::ServiceAvailable<Karvo::Manager::AdsManager>(); }},
        {"Karvo.Manager.IGameAds", [] { return ServiceLocator::ServiceAvailable<Karvo::Manager::IGameAds>(); }},
        {"Engine.Manager.EventManager", [] { return ServiceLocator::ServiceAvailable<Engine::Manager::EventManager>(); }},
    };
    // This must be fatal, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(plan.registrations.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(plan.registrations[i].name, expected[i].first);
        // Checking for absence first proves that the service comes from its own registration and
        // not from an earlier one.
        EXPECT_FALSE(expected[i].second()) << expected[i].first << " before its registration";
        // The counts of both locators are added together, so an extra service slipped into either
        // of them would break the + 1 below.
        const std::size_t before = Quill::ServiceLocator::count() + ServiceLocator::count();
        plan.registrations[i].add();
        EXPECT_TRUE(expected[i].second()) << expected[i].first;
        EXPECT_EQ(Quill::ServiceLocator::count() + ServiceLocator::count(), before + 1) << expected[i].first;
    }
    EXPECT_NE(std::dynamic_pointer_cast<Quill::DefaultAudioManager>(Quill::ServiceLocator::Resolve<Quill::IAudioManager>()),
              nullptr);
}

TEST_F(StartupTest, ARemoteEnemyStrategyActiveAtLaunchIsTheOneTheLevelsUse) {
    // The packaged document with level 1's first enemy health changed.
    Quill::Json strategy = Quill::Json::parse(*Runtime::Resources::LoadText("Configs/enemy_strategy"));
    // The health is read from the packaged document, so the test keeps working when the content is
    // rebalanced. If it were 50, the levels would have to report 87 at the end.
    const int packagedHp = strategy["levels"][0]["hps"][0].get<int>();
    strategy["levels"][0]["hps"][0] = packagedHp + 37;
    KarvoTest::TempDir folder;
    const std::string file = folder.File("remote.json");
    // The strategy is stored as a string holding JSON text, not as a nested object, hence the
    // inner dump.
    KarvoTest::WriteFile(file, Quill::Json{{"enemy_strategy", strategy.dump()}}.dump());

    {
        // An earlier launch fetched it from the remote source.
        Quill::Internal::FirebaseBindings::InstallRemoteConfig(Karvo::Sdk::FirebaseRemoteConfig::Factory({.source = "file:" + file}));
        // The store sits on the engine's preferences. These outlive this block and are what
        // carries the fetched value over to the later launch.
        auto store = std::make_shared<Quill::DefaultDataManager>(engine->preferences());
        Quill::FirebaseRemoteConfigManager earlier(store, {{"enemy_strategy", "packaged"}, {"ads_config", "packaged"}});
        auto initialized = earlier.Initialize();
        // The deadline is in real time, not engine time, and the short sleep lets real time pass
        // between frames. The loop ends once the stored remote configuration state mentions a
        // success.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine->preferences()->GetString(Karvo::Sdk::FirebaseRemoteConfig::Key).find("success") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            engine->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(engine->RunUntil([&] { return initialized.IsCompleted(); }, 2.0));
    }
    // This launch is offline: the value it activated earlier is what remote configuration gives.
    Quill::Internal::FirebaseManager::ResetForNewProcess();
    // This factory is given no source, so the changed health can come only from what the earlier
    // launch stored.
    Quill::Internal::FirebaseBindings::InstallRemoteConfig(Karvo::Sdk::FirebaseRemoteConfig::Factory({}));

    auto task = Karvo::Manager::ServiceInitor::Initialize(std::make_shared<StartupProgress>());
    ASSERT_TRUE(engine->RunUntil([&] { return task.IsCompleted(); }, 5.0));
    ASSERT_FALSE(task.IsFaulted());
    auto levels = ServiceLocator::GetService<Karvo::Manager::LevelManager>();
    EXPECT_EQ(levels->GetEnemyStrategy(1).Hps().at(0), packagedHp + 37);
}

TEST_F(StartupTest, LauncherFillsTheBarSlidesItAwayAndOpensTheStartMenu) {
    Karvo::Content::RegisterScenes(engine->scenes());
    engine->scenes().LoadScene(Karvo::Manager::Launcher::kSceneName);
    auto* launcher = engine->scenes().FindObjectOfType<Karvo::Manager::Launcher>();
    ASSERT_NE(launcher, nullptr);
    // These references are taken while the loading scene is alive. They turn false when their
    // object is destroyed, whereas the raw launcher pointer must not be used after the scene
    // change.
    Runtime::Ref<Runtime::RectTransform> bar = launcher->loadingBar;
    Runtime::Ref<Runtime::RectTransform> fill = launcher->progress;

    ASSERT_TRUE(engine->RunUntil([&] { return launcher->isLoaded; }, 5.0));
    EXPECT_FLOAT_EQ(fill->sizeDelta.x, Karvo::Manager::Launcher::kFullWidth);
    // The session counter rose by one and is already in the store.
    auto store = Quill::ServiceLocator::Resolve<Quill::IDataManager>();
    // The test starts without saved data, so the default data passed here would show if the
    // launcher had stored nothing.
    EXPECT_EQ(store->Get("dataGame", Karvo::Manager::DataManager::Data{}).session, 1);
    EXPECT_FALSE(engine->screenSleepAllowed());
    EXPECT_EQ(engine->targetFrameRate(), 60);

    ASSERT_TRUE(engine->RunUntil([&] { return engine->scenes().FindObjectOfType<Karvo::UI::StartMenu>() != nullptr; }, 5.0));
    EXPECT_FALSE(bar) << "the loading scene was replaced";
    EXPECT_EQ(engine->scenes().activeScene().name(), Karvo::UI::StartMenu::kSceneName);
    EXPECT_NE(Quill::ServiceLocator::Resolve<Quill::ISceneLoader>(), nullptr) << "services survive the scene load";
}

TEST_F(StartupTest, TheSessionCounterStopsAtItsLargestValue) {
    // This is the largest 32-bit signed integer, so counting one more session would overflow it.
    // The counter has to stay where it is.
    engine->preferences()->SetString("dataGame", R"({"session":2147483647})");
    Karvo::Content::RegisterScenes(engine->scenes());
    engine->scenes().LoadScene(Karvo::Manager::Launcher::kSceneName);
    auto* launcher = engine->scenes().FindObjectOfType<Karvo::Manager::Launcher>();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(engine->RunUntil([&] { return launcher->isLoaded; }, 5.0));
    auto store = Quill::ServiceLocator::Resolve<Quill::IDataManager>();
    EXPECT_EQ(store->Get("dataGame", Karvo::Manager::DataManager::Data{}).session, 2147483647);
}

TEST_F(StartupTest, LauncherFollowsProgressAndSlidesDownByItsDistance) {
    Karvo::Content::RegisterScenes(engine->scenes());
    engine->scenes().LoadScene(Karvo::Manager::Launcher::kSceneName);
    auto* launcher = engine->scenes().FindObjectOfType<Karvo::Manager::Launcher>();
    // The replaced start-up below registers nothing, so the data manager has to be put in the
    // locator by hand.
    Karvo::Manager::ServiceLocator::AddService(std::make_shared<Karvo::Manager::DataManager>(
        std::make_shared<Quill::DefaultDataManager>(engine->preferences())));
    Quill::TaskSource<void> startup;
    std::shared_ptr<StartupProgress> progress;
    // Replacing the function here is early enough because the launcher calls it in the first
    // frame, not while the scene loads. The lambda refers to locals of this test, so those must
    // outlive the call.
    launcher->initialize = [&](std::shared_ptr<StartupProgress> given) {
        progress = std::move(given);
        return startup.task();
    };
    Runtime::Ref<Runtime::RectTransform> bar = launcher->loadingBar;
    const float barStart = bar->anchoredPosition.y;

    engine->RunFrame();
    ASSERT_EQ(progress.get(), &launcher->startupProgress()) << "start-up reports to the launcher's progress";
    progress->Begin(9);
    for (int step = 0; step <= 9; ++step) {
        engine->RunFrame();
        // The frame runs before the next StepDone, so this pass sees exactly `step` finished
        // steps: an empty bar at 0, a third of the full width at 3 and the full width at 9.
        EXPECT_FLOAT_EQ(launcher->progress->sizeDelta.x, static_cast<float>(step) / 9.0F * Karvo::Manager::Launcher::kFullWidth);
        progress->StepDone();
    }
    startup.TrySetResult();
    // The bar's last pose before the menu replaces the loading scene.
    float lastY = barStart;
    // The position is read before each frame, because the frame that opens the menu destroys the
    // bar. The last value kept is therefore the end of the slide.
    while (bar && engine->clock().unscaledTime < 5.0) {
        lastY = bar->anchoredPosition.y;
        engine->RunFrame();
    }
    EXPECT_NEAR(lastY, barStart + Karvo::Manager::Launcher::kSlideDistance, 1e-3F);
}

/// Records what the launcher asks of the Facebook SDK; initialisation completes when the test says.
class RecordingFacebookSdk : public Quill::IFacebookSdk {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete) override {
        calls.push_back("Init");
        // The callback is held back, so a test can look at the time between the request and its
        // completion.
        pending = std::move(onInitComplete);
    }
    void ActivateApp() override { calls.push_back("ActivateApp"); }
    void CompleteInit() {
        initialized = true;
        // The stored callback is emptied before it is called, so it runs once per Init, and a new
        // Init made from inside it would not be wiped. The flag is already set by then, so the
        // callback sees an initialised SDK.
        std::exchange(pending, nullptr)();
    }

    bool initialized = false;
    std::vector<std::string> calls;
    std::function<void()> pending;
};

TEST_F(StartupTest, TheLauncherActivatesFacebookAtLaunchAndOnEveryResume) {
    RecordingFacebookSdk sdk;
    Quill::FacebookSdk::Install(&sdk);
    Karvo::Content::RegisterScenes(engine->scenes());
    engine->scenes().LoadScene(Karvo::Manager::Launcher::kSceneName);
    using Calls = std::vector<std::string>;
    EXPECT_EQ(sdk.calls, Calls{"Init"}) << "not initialised at launch: initialise first";
    ASSERT_TRUE(sdk.pending);
    sdk.CompleteInit();
    EXPECT_EQ(sdk.calls, (Calls{"Init", "ActivateApp"})) << "activation once initialisation completes";

    engine->NotifyApplicationPause(true);
    EXPECT_EQ(sdk.calls.size(), 2U) << "going into the background does nothing";
    engine->NotifyApplicationPause(false);
    EXPECT_EQ(sdk.calls, (Calls{"Init", "ActivateApp", "ActivateApp"})) << "initialised by now: activation alone";

    // An SDK initialised before launch is only activated.
    Quill::FacebookSdk::Install(nullptr);
    // With no SDK installed, a resume has to pass without one to call.
    engine->NotifyApplicationPause(false);
    RecordingFacebookSdk ready;
    ready.initialized = true;
    Quill::FacebookSdk::Install(&ready);
    // Loading the scene again creates a new launcher, which goes through its launch code with the
    // SDK that is already initialised.
    engine->scenes().LoadScene(Karvo::Manager::Launcher::kSceneName);
    EXPECT_EQ(ready.calls, Calls{"ActivateApp"});
    // The SDK is installed by address and `ready` is a local, so it is removed before it goes out
    // of scope.
    Quill::FacebookSdk::Install(nullptr);
}

TEST_F(StartupTest, FailedStartUpLogsTwoLinesAndNeverOpensTheMenu) {
    Karvo::Content::RegisterScenes(engine->scenes());
    engine->scenes().LoadScene(Karvo::Manager::Launcher::kSceneName);
    auto* launcher = engine->scenes().FindObjectOfType<Karvo::Manager::Launcher>();
    launcher->initialize = [](std::shared_ptr<StartupProgress> progress) -> Quill::Task<void> {
        progress->Begin(9);
        for (int step = 0; step < 4; ++step) {
            progress->StepDone();
        }
        // The delay makes the failure arrive frames later, through the awaited task, instead of
        // during the call to initialize. The progress pointer is a by-value parameter and so lives
        // in the coroutine's frame across the wait.
        co_await Quill::Delay(200);
        throw Runtime::Error("InitializeRemoteManager blew up");
    };
    RunSeconds(3.0);
    EXPECT_FALSE(launcher->isLoaded);
    EXPECT_EQ(engine->scenes().activeScene().name(), Karvo::Manager::Launcher::kSceneName);
    // The bar stays at the four steps reported before the failure; it neither fills up nor falls
    // back.
    EXPECT_NEAR(launcher->progress->sizeDelta.x, 4.0F / 9.0F * Karvo::Manager::Launcher::kFullWidth, 1e-3F);
    const auto errors = log.Lines(Runtime::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_EQ(errors[0], "InitializeRemoteManager blew up");
    EXPECT_EQ(Quill::ServiceLocator::count(), 0U);
    EXPECT_EQ(Karvo::Manager::ServiceLocator::count(), 0U);
}

} // namespace
