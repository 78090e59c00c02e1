/*
 * Plays campaign matches frame by frame in a running engine and checks what the player would see
 * and what gets reported. Start hands over a one-level strategy, loads the match scene and keeps
 * pointers to the scene and its view. RunUntil then drives frames, calling the test's own
 * condition before each one, and that condition often beats the fighters it finds, so a match
 * plays itself out. Outcomes arrive in the results list, while the counter text is gathered as a
 * history of changes. Scene, view and history belong to the fixture, so a second Start in one test
 * replaces the pointers but keeps the history.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/camera/pro_camera.h"
#include "game/controller/enemy_controller.h"
#include "game/controller/player_controller.h"
#include "game/entities/health.h"
#include "game/entities/ragdoll.h"
#include "game/match/autopilot.h"
#include "game/match/campaign_controller.h"
#include "game/match/level_view_campaign.h"
#include "game/match/map_view.h"
#include "game/ui/campaign_scene.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/popup_continue.h"
#include "game/ui/popup_shop.h"
#include "game/ui/popup_victory.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/render/camera_rig_2d.h"
#include "runtime/core/time.h"
#include "runtime/ui/text.h"
#include "tests/game/campaign_match_fixture.h"

namespace KarvoTest {
namespace {

using Engine::Entities::WeaponType;
using Karvo::Manager::EnemyStrategy;
using Karvo::Match::MatchResult;
using Karvo::UI::LevelSceneCampaign;
using Runtime::Vector2;

class CampaignMatchTest : public MatchTest {
protected:
    /// Loads the campaign scene on `strategy`; the player's fighter cannot be beaten by accident.
    LevelViewCampaign& Start(EnemyStrategy strategy) {
        // The strategy goes in before the scene loads, because the counter already shows its
        // enemies when Start returns.
        PlayLevel(std::move(strategy));
        scene = &LoadMatch<LevelSceneCampaign>(LevelSceneCampaign::kSceneName);
        view = dynamic_cast<LevelViewCampaign*>(scene->levelView.get());
        // This throws instead of using an ASSERT macro, since those work only in functions that
        // return void and this one returns a reference.
        if (view == nullptr) {
            throw std::runtime_error("no campaign level view");
        }
        view->player->health()->SetMaxHealth(1e6F);
        return *view;
    }

    // Reads the label on screen, not the controller's number, so the tests cover the display as
    // well.
    std::string Counter() const { return scene->numEnemies->text; }

    /// Runs frames until `done` or `seconds` of game time; every frame notes a new counter text.
    void RunUntil(const std::function<bool()>& done, double seconds) {
        // The deadline is in game time, which stands still while a popup holds the time scale at
        // 0. The frame limit ends the loop in that case; it is compared with the clock's own frame
        // count, not with the frames of this call.
        const double end = Runtime::Time::timeAsDouble() + seconds;
        while (!done() && Runtime::Time::timeAsDouble() < end && engine->clock().frameCount < 200000) {
            engine->RunFrame();
            NoteCounter();
        }
    }
    // Only changes are kept: 3, 3, 2 is noted as 3, 2. Two changes within one frame leave just the
    // later text.
    void NoteCounter() {
        if (counters.empty() || counters.back() != Counter()) {
            counters.push_back(Counter());
        }
    }

    // The damage exceeds the 1e6 health that Start gives the player and the health of the enemies
    // beaten here, so one blow is enough for either side.
    static void Beat(Ragdoll& fighter) { fighter.health()->TakeDamage(1e9F); }

    /// Moves the player's fighter so that its location is at x = `x`.
    void MovePlayerTo(float x) {
        Runtime::Transform& root = view->player->transform();
        // The root is moved by the distance its Location still has to go, as the two need not
        // coincide. With the root at 3, Location at 4 and x = 10, the root moves by 6 to 9 and
        // Location arrives at 10.
        root.SetPosition(root.position() + Vector2{x - view->player->Location()->position().x, 0.0F});
    }

    LevelSceneCampaign* scene = nullptr;
    LevelViewCampaign* view = nullptr;
    std::vector<std::string> counters;
};

TEST_F(CampaignMatchTest, ADuelOfThreeCountsDownToZeroAndIsWonWithoutABoss) {
    // Counts and health are listed by weapon index, so the third entry means three swords with 40
    // health each. The boss weapon 3 and boss health 500 must have no effect in a duel.
    Start(EnemyStrategy(1, "duel", 3, 500, {0, 0, 3}, {0, 0, 40}));
    NoteCounter();
    int seen = 0;
    RunUntil(
        [&] {
            for (Ragdoll* enemy : view->Opponents()) {
                EXPECT_FALSE(enemy->IsBoss());
                EXPECT_EQ(enemy->Weapon()->type, WeaponType::Sword);
                EXPECT_FLOAT_EQ(enemy->health()->GetMaxHealth(), 40.0F);
                // A beaten enemy can still be listed on later frames; the health check keeps it
                // from being counted twice.
                if (enemy->health()->GetCurrentHealth() > 0.0F) {
                    ++seen;
                    Beat(*enemy);
                }
            }
            return !results->results.empty();
        },
        40.0);

    EXPECT_EQ(seen, 3);
    EXPECT_EQ(counters, (std::vector<std::string>{"3", "2", "1", "0"}));
    ASSERT_EQ(results->results.size(), 1U);
    EXPECT_EQ(results->results[0].outcome, MatchResult::Outcome::Won);
    EXPECT_EQ(results->results[0].mode, Karvo::Manager::LevelManager::GameMode::Campaign);
    EXPECT_EQ(results->results[0].number, 1);
    EXPECT_EQ(Runtime::Time::timeScale(), 0.0F) << "the victory popup freezes the match";
    EXPECT_TRUE(Karvo::UI::PopupVictory::IsShowing());
    EXPECT_EQ(Karvo::Manager::LevelManager::currentMap, 6) << "the campaign plays map 6";
}

TEST_F(CampaignMatchTest, ABossLevelWithoutRegularEnemiesShowsBossAtOnceAndSendsItFirst) {
    // With both lists empty there is nobody to count down, so the counter starts at "Boss" instead
    // of a number. Boss weapon 2 is the sword.
    Start(EnemyStrategy(1, "boss", 2, 333, {}, {}));
    EXPECT_EQ(Counter(), "Boss");
    engine->RunFrame();
    const std::vector<Ragdoll*> opponents = view->Opponents();
    ASSERT_EQ(opponents.size(), 1U) << "the boss comes at the first spawn check (frame 2)";
    Ragdoll& boss = *opponents[0];
    EXPECT_TRUE(boss.IsBoss());
    EXPECT_EQ(boss.Weapon()->type, WeaponType::Sword);
    EXPECT_FLOAT_EQ(boss.health()->GetMaxHealth(), 333.0F);
    EXPECT_TRUE(view->enemies.empty()) << "the boss is not a regular enemy";
    // The boss takes a place among the living although it is missing from view->enemies. Code that
    // must reach every opponent has to use Opponents().
    EXPECT_EQ(view->currentNumEnemies, 1);

    Beat(boss);
    RunUntil([&] { return !results->results.empty(); }, 5.0);
    EXPECT_EQ(Counter(), "0");
    ASSERT_EQ(results->results.size(), 1U);
    EXPECT_EQ(results->results[0].outcome, MatchResult::Outcome::Won);
}

TEST_F(CampaignMatchTest, ABossLevelCountsItsRegularEnemiesDownThenShowsBossThenZero) {
    // Three boxers with 30 health each come first, then a boss with weapon index 4, the spear.
    Start(EnemyStrategy(1, "boss", 4, 333, {3}, {30}));
    NoteCounter();
    int regular = 0;
    bool bossSeen = false;
    RunUntil(
        [&] {
            for (Ragdoll* enemy : view->Opponents()) {
                // Fighters already beaten may linger in the list; without this skip the regular
                // count would pass 3 and fail the check made when the boss arrives.
                if (enemy->health()->GetCurrentHealth() <= 0.0F) {
                    continue;
                }
                if (enemy->IsBoss()) {
                    EXPECT_EQ(regular, 3) << "the boss comes last";
                    EXPECT_EQ(enemy->Weapon()->type, WeaponType::Spear) << "boss_weapon counts from 0";
                    bossSeen = true;
                } else {
                    EXPECT_EQ(enemy->Weapon()->type, WeaponType::Boxer);
                    ++regular;
                }
                Beat(*enemy);
            }
            return !results->results.empty();
        },
        60.0);
    EXPECT_TRUE(bossSeen);
    // Each regular enemy's death reaches the counter; the boss alone shows "Boss"; its death "0".
    EXPECT_EQ(counters, (std::vector<std::string>{"3", "2", "1", "Boss", "0"}));
    ASSERT_EQ(results->results.size(), 1U);
    EXPECT_EQ(results->results[0].outcome, MatchResult::Outcome::Won);
}

TEST_F(CampaignMatchTest, TheCameraFollowsThePlayerWithinTheMapsVerticalBounds) {
    Start(EnemyStrategy(1, "duel", 3, 500, {0, 0, 1}, {0, 0, 40}));
    const auto* camera = dynamic_cast<const Engine::Camera::ProCamera*>(view->myCamera.get());
    ASSERT_NE(camera, nullptr);
    // This is half the height of the view. With the map's top at 30 and a half height of 10, the
    // camera may rise to 20, where its upper edge touches 30.
    const float h = Runtime::Camera::main()->orthographicSize;
    const float top = view->mapView->RightTop()->position().y;
    const float bottom = view->mapView->LeftBottom()->position().y;
    EXPECT_FLOAT_EQ(camera->maxVert, top - h) << "the view's top edge stays at the map's top";
    EXPECT_FLOAT_EQ(camera->minVert, bottom + h) << "the view's bottom edge stays at the map's bottom";
    // Holds only if the map is taller than the whole view; otherwise the two limits would cross
    // and leave the camera no range.
    ASSERT_LT(camera->minVert, camera->maxVert);

    const Runtime::Transform& proxy = *Runtime::Camera::main()->GetComponent<Runtime::CameraRig2D>()->GetTarget(0);
    Runtime::Transform& root = view->player->transform();
    // Puts the fighter's Location 40 units above the map's top, again by moving the root by the
    // difference.
    root.SetPosition(root.position() + Vector2{0.0F, top + 40.0F - view->player->Location()->position().y});
    engine->RunFrame();
    EXPECT_FLOAT_EQ(proxy.position().y, camera->maxVert) << "a fighter thrown above the map does not take the view along";
}

TEST_F(CampaignMatchTest, WithTenEnemiesAliveNothingSpawnsUntilOneIsBeaten) {
    // Twelve enemies are two more than may live at once, and their huge health keeps them from
    // falling before the test beats one.
    Start(EnemyStrategy(1, "duel", 0, 0, {12}, {1000000}));
    RunUntil([&] { return view->currentNumEnemies == 10; }, 60.0);
    ASSERT_EQ(view->currentNumEnemies, 10);

    // Twelve seconds cover two spawn intervals of five, so both waiting enemies would appear if
    // the limit did not hold.
    RunSeconds(12.0);
    EXPECT_EQ(view->currentNumEnemies, 10);
    // This number counts enemies still to be beaten, including those not yet spawned, so it stays
    // at 12 while ten are alive.
    EXPECT_EQ(view->campaignController->GetNumEnemies(), 12);
    EXPECT_FLOAT_EQ(view->campaignController->timeCreateEnemyProcess, 0.0F) << "the timer does not run while full";

    Beat(*view->enemies.front().get());
    // Stops on the first frame that shows nine, which makes it the starting point for the timing
    // below.
    RunUntil([&] { return view->currentNumEnemies == 9; }, 5.0);
    ASSERT_EQ(view->currentNumEnemies, 9);
    EXPECT_EQ(Counter(), "11");
    // 4.9 s and then 0.2 s straddle the five-second interval: no spawn by 4.9, one by 5.1. A timer
    // that had kept running while the map was full would spawn too early.
    RunSeconds(4.9);
    EXPECT_EQ(view->currentNumEnemies, 9) << "the timer starts from zero once there is room";
    RunSeconds(0.2);
    EXPECT_EQ(view->currentNumEnemies, 10);
}

TEST_F(CampaignMatchTest, TheSpawnSideFlipsAtTheMapEdges) {
    Start(EnemyStrategy(1, "duel", 0, 0, {1}, {10}));
    const float left = view->mapView->LeftBottom()->position().x;
    const float right = view->mapView->RightTop()->position().x;
    // Enemies appear a third of the map's width from the player. On a map from -30 to 30 that is
    // 20: a player at 29 would get one at 49 on the right, outside the map, so the left side is
    // used.
    const float third = (right - left) / 3.0F;
    struct Case {
        const char* name;
        float playerX;
        std::set<int> sides; // -1: a third to the left, +1: a third to the right
    };
    for (const Case& c : {Case{"near the right edge", right - 1.0F, {-1}}, Case{"near the left edge", left + 1.0F, {1}},
                          Case{"in the middle", (left + right) / 2.0F, {-1, 1}}}) {
        SCOPED_TRACE(c.name);
        MovePlayerTo(c.playerX);
        const Vector2 at = view->player->Location()->position();
        std::set<int> sides;
        // Twelve spawns give the middle case room to show both sides, while at an edge a single
        // one on the wrong side fails. No frame runs in between, so the positions read are those
        // at spawning.
        for (int k = 0; k < 12; ++k) {
            view->CreateNewEnemy(WeaponType::Boxer, 10.0F, false, false);
            const Vector2 spawned = view->enemies.back()->transform().position();
            EXPECT_NEAR(std::abs(spawned.x - at.x), third, 1e-3F);
            EXPECT_NEAR(spawned.y, at.y + LevelViewCampaign::kSpawnHeight, 1e-3F);
            sides.insert(spawned.x < at.x ? -1 : 1);
        }
        EXPECT_EQ(sides, c.sides);
    }
}

TEST_F(CampaignMatchTest, ACoinReviveCostsExactly500AndBringsThePlayerBackTenUnitsAboveTheDeathSpot) {
    Start(EnemyStrategy(1, "duel", 0, 0, {3}, {1000000}));
    // Exactly the price, so the balance must end at 0.
    dataManager().data.coin = Karvo::UI::PopupContinue::kReviveCost;
    RunUntil([&] { return view->enemies.size() == 2; }, 20.0);
    ASSERT_EQ(view->enemies.size(), 2U);

    Ragdoll* first = view->player.get();
    const Runtime::Ref<Ragdoll> firstRef(first);
    Vector2 deathSpot{};
    // The original handler is copied before it is replaced, and the wrapper calls it after noting
    // the position. The spot has to be taken at this moment because the fighter is gone a frame
    // after the popup shows.
    std::function<void()> report = first->OnDie;
    first->OnDie = [&, report] {
        deathSpot = first->Location()->position();
        report();
    };
    Beat(*first);
    RunUntil([] { return Karvo::UI::PopupContinue::IsShowing(); }, 5.0);
    ASSERT_TRUE(Karvo::UI::PopupContinue::IsShowing());
    EXPECT_TRUE(results->results.empty()) << "a revive may still come: no result yet";
    engine->RunFrame();
    EXPECT_EQ(view->player.get(), nullptr) << "the beaten fighter is gone";

    // Payment, saving, closing the popup and creating the new fighter are all checked without
    // another frame, so they must happen inside this call.
    Karvo::UI::PopupContinue::GetInstance()->OnBtnContinueByCoinPressed();
    EXPECT_EQ(dataManager().data.coin, 0);
    EXPECT_EQ(StoredCoins(), 0) << "paid and saved at once";
    EXPECT_FALSE(Karvo::UI::PopupContinue::IsShowing());
    Ragdoll* revived = view->player.get();
    ASSERT_NE(revived, nullptr);
    EXPECT_FALSE(firstRef) << "a new fighter, not the old one";
    EXPECT_NEAR(revived->transform().position().x, deathSpot.x, 1e-3F);
    EXPECT_NEAR(revived->transform().position().y, deathSpot.y + 10.0F, 1e-3F);
    EXPECT_TRUE(revived->health()->Immortal());
    EXPECT_EQ(revived->Weapon()->type, view->playerWeapon) << "the same weapon as before";
    EXPECT_EQ(revived->GetComponent<Karvo::Controller::PlayerController>()->joyStick(), scene->joystick.get());
    EXPECT_EQ(Runtime::Time::timeScale(), 1.0F);
    // The enemies outlive the old fighter, so each must be pointed at the new one.
    for (const auto& enemy : view->enemies) {
        EXPECT_EQ(enemy->GetComponent<Karvo::Controller::EnemyController>()->Player(), revived);
    }
    RunSeconds(1.0);
    EXPECT_TRUE(revived->IsAlive());
    EXPECT_TRUE(results->results.empty()) << "the match goes on";
}

TEST_F(CampaignMatchTest, LeavingLoadsTheNextSceneSavesAndStopsListening) {
    Start(EnemyStrategy(1, "duel", 0, 0, {1}, {10}));
    levels->data.level = 1;
    events->DispatcherListener(Engine::Manager::MyEventID::ShowShop);
    EXPECT_TRUE(Karvo::UI::PopupShop::IsShowing());
    EXPECT_EQ(Runtime::Time::timeScale(), 0.0F);

    struct Case {
        Engine::Manager::MyEventID event;
        std::string scene;
    };
    // Replay leads to the campaign scene, not straight back into the match. GoHome must stay last,
    // because the listener counts below expect the start menu to be active.
    for (const Case& c : {Case{Engine::Manager::MyEventID::Replay, Karvo::UI::CampaignScene::kSceneName},
                          Case{Engine::Manager::MyEventID::GoHome, Karvo::UI::StartMenu::kSceneName}}) {
        SCOPED_TRACE(c.scene);
        Start(EnemyStrategy(1, "duel", 0, 0, {1}, {10}));
        events->DispatcherListener(c.event);
        engine->RunFrame();
        engine->RunFrame();
        EXPECT_EQ(engine->scenes().activeScene().name(), c.scene);
    }
    // Home now: only the start menu's own ShowShop listener is left.
    for (auto id : {Engine::Manager::MyEventID::Revive, Engine::Manager::MyEventID::Replay,
                    Engine::Manager::MyEventID::GoHome, Engine::Manager::MyEventID::ShowShop}) {
        // Three matches were started in this test; a listener left behind by any of them would
        // raise a count.
        EXPECT_EQ(events->ListenerCount(id), id == Engine::Manager::MyEventID::ShowShop ? 1U : 0U) << static_cast<int>(id);
    }
    EXPECT_FALSE(store->GetString(Karvo::Manager::LevelManager::Key).empty()) << "the level record was saved on the way out";
}

TEST_F(CampaignMatchTest, TheAutopilotWinsAnEasyDuelAndTimesOutAnEndlessOne) {
    struct Case {
        const char* name;
        std::int32_t enemyHp;
        double timeLimit;
        MatchResult::Outcome outcome;
    };
    for (const Case& c : {Case{"easy", 15, 600.0, MatchResult::Outcome::Won},
                          Case{"endless", 100000000, 8.0, MatchResult::Outcome::Timeout}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one results list, so the first outcome must go before the second match
        // is awaited.
        results->results.clear();
        Start(EnemyStrategy(1, "duel", 0, 0, {1}, {c.enemyHp}));
        Runtime::GameObject::Create("Autopilot").AddComponent<Karvo::Match::Autopilot>().timeLimit = c.timeLimit;
        // The easy case's own limit of 600 s lies beyond these 300 s, so only a win can end it in
        // time.
        RunUntil([&] { return !results->results.empty(); }, 300.0);
        ASSERT_EQ(results->results.size(), 1U);
        EXPECT_EQ(results->results[0].outcome, c.outcome);
        if (c.outcome == MatchResult::Outcome::Timeout) {
            // The limit is noticed on a frame, so the time may run slightly over: 8.02 s passes
            // here and still prints as 8.0.
            EXPECT_NEAR(results->results[0].seconds, c.timeLimit, 0.05);
            EXPECT_EQ(results->results[0].Line(), "result: timeout level 1 in 8.0 s");
        }
    }
}

} // namespace
} // namespace KarvoTest
