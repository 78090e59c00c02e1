/*
 * Drives the menus through their button handlers and checks which scene, mode and map they lead
 * to. Scene changes take frames, so a click is followed by RunUntilScene and then by a check of
 * the active scene's name. The second test ends a match early and follows the game over popup back
 * to the menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/manager/level_manager.h"
#include "game/manager/enemy_strategy.h"
#include "game/ui/campaign_scene.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/popup_shop_booster.h"
#include "game/ui/vesus_scene.h"
#include "game/ui/popup_game_over.h"
#include "game/ui/start_menu.h"
#include "runtime/core/time.h"
#include "runtime/ui/button.h"
#include "tests/game/campaign_match_fixture.h"

namespace {

using KarvoTest::MatchTest;
using Karvo::Manager::EnemyStrategy;
using Karvo::Manager::LevelManager;
using Karvo::UI::LevelSceneCampaign;
using Karvo::UI::StartMenu;

class StartMenuTest : public MatchTest {
protected:
    // The level's strategy is set up in the constructor, so it is in place before a test body
    // loads its first scene.
    StartMenuTest() { PlayLevel(EnemyStrategy(1, "duel", 0, 0, {1, 0, 0, 0, 0, 0}, {40, 45, 55, 55, 60, 65})); }

    std::string ActiveScene() const { return engine->scenes().activeScene().name(); }

    /// Runs frames until the scene `name` is active (or a generous frame budget is spent).
    void RunUntilScene(const std::string& name) {
        // Running out of the 600 frames is not reported here, so callers must check the active
        // scene themselves before they use its objects.
        for (int i = 0; i < 600 && ActiveScene() != name; ++i) {
            engine->RunFrame();
        }
    }
};

TEST_F(StartMenuTest, CampaignGoesThroughTheBoosterShopToTheCampaignScreenAndGoStartsTheSavedLevel) {
    StartMenu& menu = LoadMatch<StartMenu>("StartMenu");
    menu.btnCampaign->onClick.Invoke();
    ASSERT_TRUE(Karvo::UI::PopupShopBooster::IsShowing());
    Karvo::UI::PopupShopBooster::GetInstance()->btnLevel->onClick.Invoke();
    RunUntilScene(Karvo::UI::CampaignScene::kSceneName);
    ASSERT_EQ(ActiveScene(), Karvo::UI::CampaignScene::kSceneName);
    engine->scenes().FindObjectOfType<Karvo::UI::CampaignScene>()->OnGoClick();
    RunUntilScene(LevelSceneCampaign::kSceneName);
    EXPECT_EQ(ActiveScene(), LevelSceneCampaign::kSceneName) << "no ads facade: Go still starts the level";
    EXPECT_EQ(LevelManager::currentMode, LevelManager::GameMode::Campaign);
    EXPECT_NE(static_cast<int>(LevelManager::weapon), 0) << "a Random choice is drawn for the match";

    engine->scenes().LoadScene("StartMenu");
    RunUntilScene("StartMenu");
    // The saved map is changed before the click, so the 4 found in currentMap at the end shows
    // that the saved value was carried into the match.
    levels->data.map = 4;
    engine->scenes().FindObjectOfType<StartMenu>()->btnVesus->onClick.Invoke();
    RunUntilScene(Karvo::UI::VesusScene::kSceneName);
    ASSERT_EQ(ActiveScene(), Karvo::UI::VesusScene::kSceneName);
    engine->scenes().FindObjectOfType<Karvo::UI::VesusScene>()->OnGoClick();
    RunUntilScene("LevelSceneVesus");
    EXPECT_EQ(ActiveScene(), "LevelSceneVesus");
    EXPECT_EQ(LevelManager::currentMode, LevelManager::GameMode::Vesus);
    EXPECT_EQ(LevelManager::currentMap, 4);
}

TEST_F(StartMenuTest, ATimedOutMatchOffersTheGameOverWaysOutAndHomeReturnsAtNormalSpeed) {
    LevelSceneCampaign& match = LoadMatch<LevelSceneCampaign>(LevelSceneCampaign::kSceneName);
    ASSERT_FALSE(Karvo::UI::PopupGameOver::IsShowing());
    match.EndByTimeout();
    ASSERT_TRUE(Karvo::UI::PopupGameOver::IsShowing());
    // The popup stops game time, so the way home has to work while the time scale is 0.
    EXPECT_FLOAT_EQ(Runtime::Time::timeScale(), 0.0F);
    ASSERT_EQ(results->results.size(), 1U);
    EXPECT_EQ(results->results[0].outcome, Karvo::Match::MatchResult::Outcome::Timeout);

    Karvo::UI::PopupGameOver::GetInstance()->OnBtnHomePressed();
    RunUntilScene("StartMenu");
    EXPECT_EQ(ActiveScene(), "StartMenu");
    // The time scale is global and outlives the scene; left at 0, it would freeze whatever is
    // opened next.
    EXPECT_FLOAT_EQ(Runtime::Time::timeScale(), 1.0F);
}

} // namespace
