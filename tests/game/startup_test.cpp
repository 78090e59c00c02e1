#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/content_registry.h"
#include "game/manager/data_manager.h"
#include "game/manager/launcher.h"
#include "game/manager/level_manager.h"
#include "game/match/event_manager.h"
#include "game/manager/service_initor.h"
#include "game/manager/service_locator.h"
#include "game/manager/startup_sequence.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_loop.h"
#include "runtime/io/resources.h"
#include "sdk/firebase_app.h"
#include "sdk/firebase_remote_config.h"
#include "services/firebase/firebase_bindings.h"
#include "tests/support/content_dir.h"
#include "services/default_data_manager.h"
#include "services/default_scene_loader.h"
#include "services/plugin_manager.h"
#include "services/service_locator.h"
#include "services/task_extensions.h"
#include "services/thread.h"
#include "tests/support/engine_fixture.h"

namespace {

using Karvo::Manager::RunStartup;
using Karvo::Manager::StartupPlan;
using Karvo::Manager::StartupStep;

class StartupTest : public KarvoTest::EngineTest {
protected:
    StartupTest() {
        // The library's start, as the launcher makes it (attribution creates its plugin).
        Quill::PluginManager::InitializePlugins();
        log.Clear();
        Karvo::Manager::ServiceInitor::ResetForNewProcess();
        Runtime::Resources::SetContentRoot(KarvoTest::ContentDir());
        Quill::Internal::FirebaseBindings::InstallApp(&_firebaseApp);
        Quill::Internal::FirebaseBindings::InstallRemoteConfig(Karvo::Sdk::FirebaseRemoteConfig::Factory({}));
    }
    ~StartupTest() override {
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
            plan.steps.push_back({"Step" + std::to_string(i), [=]() -> Quill::Task<bool> {
                                      ran->push_back("Step" + std::to_string(i));
                                      if (i == failAt) {
                                          throw Runtime::Error("step " + std::to_string(i) + " failed");
                                      }
                                      co_return i != 4; // a step yielding false does not stop start-up
                                  }});
        }
        plan.registerServices = [registered] { *registered = true; };
        return plan;
    }
};

TEST_F(StartupTest, StepsRunInOrderWithProgressInNinthsEvery100Milliseconds) {
    int current = -1;
    int total = -1;
    std::vector<std::string> ran;
    bool registered = false;
    auto task = RunStartup(current, total, [&] { return NineSteps(&ran, &registered); });
    EXPECT_EQ(total, 9);

    // Progress changes: (time, steps done). The first step finishes on the call itself.
    std::vector<std::pair<double, int>> changes{{engine->clock().unscaledTime, current}};
    while (!task.IsCompleted() && engine->clock().unscaledTime < 5.0) {
        engine->RunFrame();
        if (current != changes.back().second) {
            changes.emplace_back(engine->clock().unscaledTime, current);
        }
        EXPECT_EQ(registered, task.IsCompleted()) << "registration is the last thing start-up does";
    }
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_TRUE(registered);
    ASSERT_EQ(changes.size(), 9U);
    for (std::size_t k = 0; k < changes.size(); ++k) {
        EXPECT_EQ(changes[k].second, static_cast<int>(k + 1));
        EXPECT_NEAR(changes[k].first, 0.1 * static_cast<double>(k), 1e-6) << "step " << k + 1;
    }
    EXPECT_NEAR(engine->clock().unscaledTime, 0.9, 1e-6) << "the pause after the last step comes before registration";
    EXPECT_EQ(ran.size(), 9U);

    const auto lines = log.Lines(Runtime::LogLevel::Info);
    ASSERT_GE(lines.size(), 20U);
    EXPECT_EQ(lines[0], "Begin Initialize Services");
    EXPECT_EQ(lines[1], "Begin Step1");
    EXPECT_EQ(lines[2].rfind("End Step1 [", 0), 0U);
    EXPECT_NE(lines[2].find(" msec]"), std::string::npos);
    EXPECT_EQ(lines[19].rfind("End Initialize Services [", 0), 0U);
}

TEST_F(StartupTest, AFailingStepStopsStartUpBeforeRegistration) {
    int current = 0;
    int total = 0;
    std::vector<std::string> ran;
    bool registered = false;
    auto task = RunStartup(current, total, [&] { return NineSteps(&ran, &registered, 3); });
    RunSeconds(2.0);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(ran, (std::vector<std::string>{"Step1", "Step2", "Step3"}));
    EXPECT_EQ(current, 2);
    EXPECT_FALSE(registered);
    EXPECT_FALSE(log.Contains("End Step3"));
}

TEST_F(StartupTest, AFailureWhileCreatingServicesEndsBeforeTheFirstStep) {
    int current = 0;
    int total = 0;
    auto task = RunStartup(current, total, []() -> StartupPlan { throw Runtime::Error("Configs/enemy_strategy missing"); });
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(total, 0);
    EXPECT_FALSE(log.Contains("Begin Step"));
}

TEST_F(StartupTest, InitializeReturnsTheFirstTaskAndRegistersTheServicesOnce) {
    auto first = Karvo::Manager::ServiceInitor::Initialize();
    auto second = Karvo::Manager::ServiceInitor::Initialize();
    EXPECT_TRUE(first.SameAs(second));
    RunSeconds(2.0);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_FALSE(first.IsFaulted());
    EXPECT_TRUE(Karvo::Manager::ServiceInitor::Initialize().SameAs(first)) << "also after it finished";
    EXPECT_FLOAT_EQ(Karvo::Manager::ServiceInitor::InitializationProgress(), 1.0F);
    EXPECT_NE(Quill::ServiceLocator::Resolve<Quill::DefaultSceneLoader>(), nullptr);
    EXPECT_TRUE(Karvo::Manager::ServiceLocator::ServiceAvailable<Engine::Manager::EventManager>());
    EXPECT_TRUE(Karvo::Manager::ServiceLocator::ServiceAvailable<Karvo::Manager::LevelManager>());
}

TEST_F(StartupTest, LauncherFillsTheBarSlidesItAwayAndOpensTheStartMenu) {
    Karvo::Content::RegisterScenes(engine->scenes());
    engine->scenes().LoadScene(Karvo::Manager::Launcher::kSceneName);
    auto* launcher = engine->scenes().FindObjectOfType<Karvo::Manager::Launcher>();
    ASSERT_NE(launcher, nullptr);
    Runtime::Ref<Runtime::RectTransform> bar = launcher->loadingBar;
    Runtime::Ref<Runtime::RectTransform> fill = launcher->progress;

    ASSERT_TRUE(engine->RunUntil([&] { return launcher->isLoaded; }, 5.0));
    EXPECT_FLOAT_EQ(fill->sizeDelta.x, Karvo::Manager::Launcher::kFullWidth);
    // The session counter rose by one and is already in the store.
    auto store = Quill::ServiceLocator::Resolve<Quill::IDataManager>();
    EXPECT_EQ(store->Get("dataGame", Karvo::Manager::DataManager::Data{}).session, 1);
    EXPECT_FALSE(engine->screenSleepAllowed());
    EXPECT_EQ(engine->targetFrameRate(), 60);

    ASSERT_TRUE(engine->RunUntil([&] { return engine->scenes().FindObjectOfType<Karvo::UI::StartMenu>() != nullptr; }, 5.0));
    EXPECT_FALSE(bar) << "the loading scene was replaced";
    EXPECT_EQ(engine->scenes().activeScene().name(), Karvo::UI::StartMenu::kSceneName);
    EXPECT_NE(Quill::ServiceLocator::Resolve<Quill::ISceneLoader>(), nullptr) << "services survive the scene load";
}

TEST_F(StartupTest, TheSessionCounterStopsAtItsLargestValue) {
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
    Karvo::Manager::ServiceLocator::AddService(std::make_shared<Karvo::Manager::DataManager>(
        std::make_shared<Quill::DefaultDataManager>(engine->preferences())));
    Quill::TaskSource<void> startup;
    float progress = 0.0F;
    launcher->initialize = [&] { return startup.task(); };
    launcher->readProgress = [&] { return progress; };
    Runtime::Ref<Runtime::RectTransform> bar = launcher->loadingBar;
    const float barStart = bar->anchoredPosition.y;

    for (int step = 0; step <= 9; ++step) {
        progress = static_cast<float>(step) / 9.0F;
        engine->RunFrame();
        EXPECT_FLOAT_EQ(launcher->progress->sizeDelta.x, progress * Karvo::Manager::Launcher::kFullWidth);
    }
    startup.TrySetResult();
    // The bar's last pose before the menu replaces the loading scene.
    float lastY = barStart;
    while (bar && engine->clock().unscaledTime < 5.0) {
        lastY = bar->anchoredPosition.y;
        engine->RunFrame();
    }
    EXPECT_NEAR(lastY, barStart + Karvo::Manager::Launcher::kSlideDistance, 1e-3F);
}

TEST_F(StartupTest, FailedStartUpLogsTwoLinesAndNeverOpensTheMenu) {
    Karvo::Content::RegisterScenes(engine->scenes());
    engine->scenes().LoadScene(Karvo::Manager::Launcher::kSceneName);
    auto* launcher = engine->scenes().FindObjectOfType<Karvo::Manager::Launcher>();
    launcher->initialize = []() -> Quill::Task<void> {
        co_await Quill::Delay(200);
        throw Runtime::Error("InitializeRemoteManager blew up");
    };
    launcher->readProgress = [] { return 4.0F / 9.0F; };
    RunSeconds(3.0);
    EXPECT_FALSE(launcher->isLoaded);
    EXPECT_EQ(engine->scenes().activeScene().name(), Karvo::Manager::Launcher::kSceneName);
    EXPECT_NEAR(launcher->progress->sizeDelta.x, 4.0F / 9.0F * Karvo::Manager::Launcher::kFullWidth, 1e-3F);
    const auto errors = log.Lines(Runtime::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_EQ(errors[0], "InitializeRemoteManager blew up");
    EXPECT_EQ(Quill::ServiceLocator::count(), 0U);
    EXPECT_EQ(Karvo::Manager::ServiceLocator::count(), 0U);
}

} // namespace
