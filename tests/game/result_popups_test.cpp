/*
 * Plays campaign and versus matches to their end and checks which popup opens, which result is
 * recorded and what is saved. StartCampaign or StartVersus prepares the level data and loads the
 * scene, Beat brings a fighter down, and RunUntil steps frames until the popup shows. From there
 * the tests call the popup's button handlers directly and look at the coins, the level, the time
 * scale and the active scene. Data that a match starts from has to be set before its scene is
 * loaded. An open popup stops game time, so waits are measured on the unscaled clock.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

#include <functional>
#include <stdexcept>
#include <vector>

#include "game/entities/health.h"
#include "game/entities/ragdoll.h"
#include "game/match/campaign_controller.h"
#include "game/match/level_view_campaign.h"
#include "game/match/level_view_vesus.h"
#include "game/manager/i_game_ads.h"
#include "game/match/map_view.h"
#include "game/ui/campaign_scene.h"
#include "game/ui/popup_shop_booster.h"
#include "game/ui/vesus_scene.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/button.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/level_scene_vesus.h"
#include "game/ui/popup_confirm.h"
#include "game/ui/popup_continue.h"
#include "game/ui/popup_game_over.h"
#include "game/ui/popup_shop.h"
#include "game/ui/popup_victory.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/ui/text.h"
#include "runtime/io/preferences.h"
#include "services/default_data_manager.h"
#include "services/thread.h"
#include "tests/game/campaign_match_fixture.h"
#include "tests/game/fake_game_ads.h"
#include "tests/support/temp_dir.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::EnemyStrategy;
using Karvo::Manager::LevelManager;
using Karvo::Match::MatchResult;
using Karvo::UI::LevelSceneCampaign;
using Karvo::UI::LevelSceneVesus;
using Karvo::UI::PopupConfirm;
using Karvo::UI::PopupContinue;
using Karvo::UI::PopupGameOver;
using Karvo::UI::PopupShop;
using Karvo::UI::PopupVictory;
using Runtime::Vector2;

// Deals damage through the fighter's health, so the match ends by way of an ordinary death. Tests
// that need an end out of turn call the scene's sceneCallback instead.
void Beat(Ragdoll& fighter) { fighter.health()->TakeDamage(1e9F); }

// Adds the two match starters and the waiting helpers to MatchTest, whose engine, levels, results
// and store the tests share.
class ResultPopupsTest : public MatchTest {
protected:
    /// Level `level` of a document whose every level is `strategy`.
    LevelViewCampaign& StartCampaign(EnemyStrategy strategy, std::int32_t level = 1) {
        // The strategy table and the level are filled in before the load, so the level view that
        // comes with the scene starts from them.
        levels->enemyConfig.LevelEnenyStrategys.assign(LevelManager::MaxLevel, strategy);
        levels->data.level = level;
        campaign = &LoadMatch<LevelSceneCampaign>(LevelSceneCampaign::kSceneName);
        auto* view = dynamic_cast<LevelViewCampaign*>(campaign->levelView.get());
        // An ASSERT cannot be used in a function that returns a value, so a view of another type
        // throws instead, and gtest reports that as a failure of the running test.
        if (view == nullptr) {
            throw std::runtime_error("no campaign level view");
        }
        return *view;
    }
    LevelViewVesus& StartVersus() {
        // Mode and map are static members, not part of the levels object, so they are set here on
        // each start. The map number 1 is what the victory popup later reports as completed.
        LevelManager::currentMode = LevelManager::GameMode::Vesus;
        LevelManager::currentMap = 1;
        versus = &LoadMatch<LevelSceneVesus>(LevelSceneVesus::kSceneName);
        return *dynamic_cast<LevelViewVesus*>(versus->levelView.get());
    }

    /// Runs frames until `done`, for at most `seconds` of unscaled time.
    void RunUntil(const std::function<bool()>& done, double seconds) {
        // The limit is taken from the unscaled clock because game time stands still at time scale
        // 0 and would never reach it. The condition is tested before each frame, so no frame runs
        // when it already holds. Running out of time is not reported, which is why callers assert
        // the condition again afterwards.
        const double end = engine->clock().unscaledTime + seconds;
        while (!done() && engine->clock().unscaledTime < end) {
            engine->RunFrame();
        }
    }
    /// Beats the player's fighter and runs until the continue popup shows.
    void LoseOnce(LevelViewCampaign& view) {
        Beat(*view.player);
        RunUntil([] { return PopupContinue::IsShowing(); }, 5.0);
        // A failed ASSERT returns from this helper; the calling test records the failure and goes
        // on.
        ASSERT_TRUE(PopupContinue::IsShowing());
    }

    // Each pointer is null until its starter has run. They do not own the scene and are set anew
    // by each start.
    LevelSceneCampaign* campaign = nullptr;
    LevelSceneVesus* versus = nullptr;
};

TEST_F(ResultPopupsTest, ALostLevelOffersContinueForTenStillSecondsThenGameOver) {
    LevelViewCampaign& view = StartCampaign(EnemyStrategy(1, "duel", 0, 0, {1}, {1000000}));
    RunUntil([&] { return !view.enemies.empty(); }, 10.0);
    ASSERT_FALSE(view.enemies.empty());
    Ragdoll& enemy = *view.enemies.front();
    LoseOnce(view);
    EXPECT_FLOAT_EQ(Runtime::Time::timeScale(), 0.0F);
    const Vector2 enemyAt = enemy.transform().position();
    const double gameTime = Runtime::Time::timeAsDouble();

    // The two runs bracket the ten seconds: at 9.8 the offer still stands, and at 9.8 + 0.3 = 10.1
    // it has expired. No result may be recorded in between, since a revive could still continue
    // the match.
    RunSeconds(9.8);
    EXPECT_TRUE(PopupContinue::IsShowing());
    EXPECT_FALSE(PopupGameOver::IsShowing());
    EXPECT_TRUE(results->results.empty());
    EXPECT_EQ(enemy.transform().position(), enemyAt) << "the world does not move meanwhile";
    EXPECT_EQ(Runtime::Time::timeAsDouble(), gameTime);

    RunSeconds(0.3);
    EXPECT_TRUE(PopupGameOver::IsShowing());
    EXPECT_FALSE(PopupContinue::IsShowing()) << "game over takes its place";
    ASSERT_EQ(results->results.size(), 1U);
    EXPECT_EQ(results->results[0].outcome, MatchResult::Outcome::Lost);
    // Twice the length of the countdown passes again, to show that the loss is not recorded a
    // second time.
    RunSeconds(20.0);
    EXPECT_EQ(results->results.size(), 1U);
}

TEST_F(ResultPopupsTest, ShortOfCoinsTheConfirmationOpensTheShopOverContinueWhoseCountdownWaits) {
    LevelViewCampaign& view = StartCampaign(EnemyStrategy(1, "duel", 0, 0, {1}, {1000000}));
    // One coin below the price is the closest balance that must still be refused.
    dataManager().data.coin = PopupContinue::kReviveCost - 1;
    LoseOnce(view);
    RunSeconds(1.0);
    PopupContinue& revive = *PopupContinue::GetInstance();
    revive.OnBtnContinueByCoinPressed();
    ASSERT_TRUE(PopupConfirm::IsShowing());
    EXPECT_EQ(PopupConfirm::GetInstance()->_txtContent->text, "Out of coin. Do you want to buy more?");
    EXPECT_EQ(dataManager().data.coin, PopupContinue::kReviveCost - 1) << "nothing is taken";
    // The beaten fighter is gone by now, so the reference reads null until a revive creates a new
    // player.
    EXPECT_EQ(view.player.get(), nullptr) << "no revive";

    PopupConfirm::GetInstance()->ButtonYesPressed();
    EXPECT_TRUE(PopupShop::IsShowing());
    EXPECT_TRUE(PopupContinue::IsShowing()) << "the shop opens over it";
    EXPECT_FALSE(PopupConfirm::IsShowing());
    // The duration is the time already counted, not the time left, and stands near 1 here. The 15
    // seconds that follow exceed the ten of the countdown, so a clock that kept running would have
    // opened game over.
    const float waited = revive.duration();
    RunSeconds(15.0);
    EXPECT_FLOAT_EQ(revive.duration(), waited) << "the countdown waits while the shop is open";
    EXPECT_FALSE(PopupGameOver::IsShowing());

    PopupShop::GetInstance()->OnBtnCloseClick();
    EXPECT_FLOAT_EQ(Runtime::Time::timeScale(), 0.0F) << "continue is still open";
    RunSeconds(1.0);
    // Time advances in whole frames, so the second counted may be slightly off; the tolerance
    // allows for that.
    EXPECT_NEAR(revive.duration(), waited + 1.0F, 0.05F) << "and counts on from where it stopped";
}

TEST_F(ResultPopupsTest, AWonLevelIsSavedAsThePopupOpensAndTheClaimPaysAtOnce) {
    Quill::Thread::Initialize(); // the scene loader's completion runs on the library thread
    struct Case {
        std::int32_t level;
        std::int32_t next;
    };
    // Winning level 1 moves on to 2, while winning level 30 leaves the level at 30.
    for (const Case& c : {Case{1, 2}, Case{30, 30}}) {
        SCOPED_TRACE(c.level);
        // Both cases run on one fixture. Without this reset the second pass would find two results
        // and start from the 1100 coins the first one left.
        results->results.clear();
        dataManager().data.coin = 1000;
        LevelViewCampaign& view = StartCampaign(EnemyStrategy(c.level, "duel", 0, 0, {1}, {10}), c.level);
        RunUntil([&] { return !view.enemies.empty(); }, 10.0);
        ASSERT_FALSE(view.enemies.empty());
        Beat(*view.enemies.front());
        RunUntil([] { return PopupVictory::IsShowing(); }, 5.0);
        ASSERT_TRUE(PopupVictory::IsShowing());
        ASSERT_EQ(results->results.size(), 1U);
        EXPECT_EQ(results->results[0].outcome, MatchResult::Outcome::Won);
        EXPECT_EQ(levels->data.level, c.next);
        EXPECT_EQ(StoredLevel(), c.next) << "in the store before any button is pressed";

        PopupVictory::GetInstance()->OnButtonClaimPressed();
        // The claim adds 100 to the 1000 set above. No frame runs before the check, so both the
        // balance and the stored record must change within the call.
        EXPECT_EQ(dataManager().data.coin, 1100);
        EXPECT_EQ(StoredCoins(), 1100);
        // The claim asks for a scene change that happens as frames run, so the active scene is
        // read after two of them.
        engine->RunFrame();
        engine->RunFrame();
        EXPECT_EQ(engine->scenes().activeScene().name(), Karvo::UI::CampaignScene::kSceneName);
        RunUntil([] { return Karvo::UI::PopupShopBooster::IsShowing(); }, 1.0);

        ASSERT_TRUE(Karvo::UI::PopupShopBooster::IsShowing()) << "the booster shop over the campaign screen";
        EXPECT_FALSE(Karvo::UI::PopupShopBooster::GetInstance()->btnLevelEnable);
        EXPECT_TRUE(Karvo::UI::PopupShopBooster::GetInstance()->btnClose->gameObject().activeSelf());
    }
}

// The fast style forks the running test, so the child starts with this fixture's engine and
// services as they stand. What it changes in memory, levels included, does not reach the parent;
// the database file is the one thing they share.
TEST_F(ResultPopupsTest, AWinOutlivesAKillRightAfterThePopupOpensAndAfterTheClaim) {
    ::testing::FLAGS_gtest_death_test_style = "fast";
    struct Case {
        const char* name;
        bool claim;
        // The balance expected in the file after the kill: the starting 1000, or 1000 + 100 once
        // the reward is claimed.
        std::int32_t coins;
    };
    for (const Case& c : {Case{"killed as the victory opens", false, 1000}, Case{"killed right after the claim", true, 1100}}) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory, so the second cannot read the level 2 saved by the
        // first.
        TempDir dir;
        const std::string database = dir.File("preferences.sqlite");
        // The managers are rebuilt over the file and registered again after the Reset, all before
        // the scene loads, so the match saves through them. SIGKILL cannot be caught: no
        // destructor or exit handler gets a chance to write anything late. The check passes if the
        // child died from that signal, and fails if it ended in another way.
        EXPECT_EXIT(
            {
                // The match plays on records kept in a real file, then the process dies at once.
                auto file = std::make_shared<Quill::DefaultDataManager>(std::make_shared<Runtime::Preferences>(database));
                Karvo::Manager::ServiceLocator::Reset();
                auto player = std::make_shared<Karvo::Manager::DataManager>(file);
                Karvo::Manager::ServiceLocator::AddService(player);
                auto onFile = std::make_shared<Karvo::Manager::LevelManager>(file, std::make_shared<SilentRemoteConfig>());
                onFile->enemyConfig = levels->enemyConfig;
                levels = onFile;
                Karvo::Manager::ServiceLocator::AddService(onFile);
                Karvo::Manager::ServiceLocator::AddService(events);
                LevelViewCampaign& view = StartCampaign(EnemyStrategy(1, "duel", 0, 0, {1}, {10}));
                RunUntil([&] { return !view.enemies.empty(); }, 10.0);
                Beat(*view.enemies.front());
                RunUntil([] { return PopupVictory::IsShowing(); }, 5.0);
                if (c.claim) {
                    // No frame runs between the claim and the kill, so the coins have to be
                    // written within this call.
                    PopupVictory::GetInstance()->OnButtonClaimPressed();
                }
                std::raise(SIGKILL);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        // The parent opens the file afresh and sees what reached the disk. The match started at
        // level 1, so a stored 2 is the saved win.
        Quill::DefaultDataManager reader(std::make_shared<Runtime::Preferences>(database));
        EXPECT_EQ(reader.Get<LevelManager::Data>(LevelManager::Key, {}).level, 2);
        EXPECT_EQ(reader.Get<Karvo::Manager::DataManager::Data>(Karvo::Manager::DataManager::Key, {}).coin, c.coins);
    }
}

TEST_F(ResultPopupsTest, AWatchedVideoRevivesAndTheCountdownWaitsWhileItShows) {
    auto ads = std::make_shared<FakeGameAds>();
    // Registered ahead of the match, so the service is there when the scene and its popups are
    // loaded.
    Karvo::Manager::ServiceLocator::AddService<Karvo::Manager::IGameAds>(ads);
    LevelViewCampaign& view = StartCampaign(EnemyStrategy(1, "duel", 0, 0, {1}, {1000000}));
    LoseOnce(view);
    const std::int32_t coins = dataManager().data.coin;
    PopupContinue& revive = *PopupContinue::GetInstance();
    revive.OnBtnContinueByAdPressed();
    // The test plays the part of the video by raising this flag by hand. Twelve seconds are longer
    // than the countdown, so the popup survives only by waiting. No frame has run since it
    // appeared, hence the duration of exactly 0.
    ads->showing = true;
    RunSeconds(12.0);
    EXPECT_FLOAT_EQ(revive.duration(), 0.0F) << "no countdown while the video plays";
    ads->showing = false;
    // The argument is the index of the request, here the first. The revive happens inside this
    // call, as the checks below follow without a frame.
    ads->Finish(0);
    EXPECT_FALSE(PopupContinue::IsShowing());
    ASSERT_NE(view.player.get(), nullptr) << "revived";
    EXPECT_EQ(dataManager().data.coin, coins) << "the video paid for it";
    EXPECT_FLOAT_EQ(Runtime::Time::timeScale(), 1.0F);
    EXPECT_TRUE(results->results.empty());
}

TEST_F(ResultPopupsTest, AWonDuelClaimsItsCoinsAndLeavesForTheVersusScreenOrHome) {
    // A level other than the first makes an unwanted step or reset visible.
    levels->data.level = 4;
    LevelViewVesus& view = StartVersus();
    engine->RunFrame();
    Beat(*view.cpu);
    RunUntil([] { return PopupVictory::IsShowing(); }, 5.0);
    ASSERT_TRUE(PopupVictory::IsShowing());
    EXPECT_EQ(PopupVictory::GetInstance()->compltedMap, 1);
    EXPECT_EQ(levels->data.level, 4) << "a duel moves no campaign level";
    PopupVictory::GetInstance()->OnButtonClaimPressed();
    EXPECT_EQ(StoredCoins(), 1100);
    engine->RunFrame();
    engine->RunFrame();
    EXPECT_EQ(engine->scenes().activeScene().name(), Karvo::UI::VesusScene::kSceneName);
}

TEST_F(ResultPopupsTest, TwoDeathsInOneFrameGiveOneResult) {
    LevelViewVesus& view = StartVersus();
    engine->RunFrame();
    // Both fighters fall before a frame runs, so the order of these two calls decides the outcome.
    Beat(*view.player);
    Beat(*view.cpu);
    RunUntil([&] { return !results->results.empty(); }, 5.0);
    // The extra time lets the second death come through; it must neither add a result nor open the
    // victory popup.
    RunSeconds(2.0);
    ASSERT_EQ(results->results.size(), 1U);
    EXPECT_EQ(results->results[0].outcome, MatchResult::Outcome::Lost) << "the player's death came first";
    EXPECT_TRUE(PopupGameOver::IsShowing());
    EXPECT_FALSE(PopupVictory::IsShowing());
}

TEST_F(ResultPopupsTest, AnEndAfterReplayOpensNoSecondPopupAndVersusLeavesTheCampaignAlone) {
    levels->data.level = 5;
    LevelViewVesus& view = StartVersus();
    engine->RunFrame();
    Beat(*view.player);
    RunUntil([] { return PopupGameOver::IsShowing(); }, 5.0);
    ASSERT_TRUE(PopupGameOver::IsShowing());
    PopupGameOver::GetInstance()->OnButtonReplayPressed();
    EXPECT_FLOAT_EQ(Runtime::Time::timeScale(), 1.0F) << "the scene changes at the end of the frame";
    // Called directly because the old scene still exists until the frame ends. The loss has
    // already closed the match, so this win is dropped and the single result remains the loss.
    versus->sceneCallback.OnLevelCompleted(true); // the opponent falls before the scene goes
    EXPECT_FALSE(PopupVictory::IsShowing());
    EXPECT_EQ(results->results.size(), 1U);
    // Replay leads to the versus screen rather than straight into a new match.
    engine->RunFrame();
    engine->RunFrame();
    EXPECT_EQ(engine->scenes().activeScene().name(), Karvo::UI::VesusScene::kSceneName);
    EXPECT_EQ(levels->data.level, 5);
}

TEST_F(ResultPopupsTest, AWinWhileTheContinueIsOpenEndsTheMatchOnceTheRevivePays) {
    LevelViewCampaign& view = StartCampaign(EnemyStrategy(1, "duel", 0, 0, {1}, {10}));
    RunUntil([&] { return !view.enemies.empty(); }, 10.0);
    LoseOnce(view);
    // The win is held back while the offer is open, not lost: it opens no popup until the player
    // has decided.
    campaign->sceneCallback.OnLevelCompleted(true); // the last enemy falls in the same moment
    EXPECT_TRUE(PopupContinue::IsShowing());
    EXPECT_FALSE(PopupVictory::IsShowing());
    // Paying revives the player and delivers the held win in the same call, with no frame in
    // between.
    PopupContinue::GetInstance()->OnBtnContinueByCoinPressed();
    EXPECT_TRUE(PopupVictory::IsShowing()) << "revived into a cleared level: won";
    ASSERT_EQ(results->results.size(), 1U);
    EXPECT_EQ(results->results[0].outcome, MatchResult::Outcome::Won);
}

TEST_F(ResultPopupsTest, ASpawnDueWhileThePlayerIsGoneLeavesNoHalfBuiltEnemy) {
    LevelViewCampaign& view = StartCampaign(EnemyStrategy(1, "duel", 0, 0, {3}, {1000000}));
    RunUntil([&] { return view.enemies.size() == 1; }, 10.0);
    ASSERT_EQ(view.enemies.size(), 1U);
    // A fall out of the map, with the next spawn due in the frames that follow.
    Runtime::Transform& root = view.player->transform();
    root.SetPosition(root.position() + Vector2{0.0F, -60.0F});
    RunUntil([] { return PopupContinue::IsShowing(); }, 5.0);
    engine->RunFrame();
    ASSERT_EQ(view.player.get(), nullptr);
    // Raising the flag by hand makes the spawn fall in the very next frame, while there is no
    // player.
    view.campaignController->IsReadyToCreateNewEntity = true;
    engine->RunFrame();

    EXPECT_FALSE(log.Contains(Runtime::LogLevel::Error, "Exception"));
    ASSERT_EQ(view.enemies.size(), 2U) << "the spawn went through whole";
    EXPECT_EQ(view.currentNumEnemies, 2);
    int fighters = 0;
    // Counts the enemies in the object tree instead of the view's list, so one that was created
    // but never entered in view.enemies would turn up here too.
    for (const Runtime::Transform* child : view.playerParent->transform().children()) {
        if (const auto* fighter = child->gameObject().GetComponent<Ragdoll>(); fighter && fighter->Faction() == Ragdoll::FactionType::Enemy) {
            ++fighters;
            EXPECT_TRUE(static_cast<bool>(fighter->OnDie)) << "every enemy is wired";
        }
    }
    EXPECT_EQ(fighters, 2);
}

} // namespace
} // namespace KarvoTest

