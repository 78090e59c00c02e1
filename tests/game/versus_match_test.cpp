/*
 * Plays versus matches through the real scene and checks who takes part, what they hold and how
 * the match is reported. A match is chosen first, either by Start or through SelectMatch, and then
 * loaded with LoadMatch; the fixture keeps the scene and its level view for the test to read.
 * Outcomes are provoked by dealing huge damage to one side, running three seconds and reading the
 * results recorded by the base fixture. Mode and map number are static in LevelManager, so they
 * have to be set before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/maps/maps.h"
#include "game/controller/enemy_controller.h"
#include "game/controller/player_controller.h"
#include "game/entities/health.h"
#include "game/entities/ragdoll.h"
#include "game/match/level_view_vesus.h"
#include "game/match/map_view.h"
#include "game/ui/joystick.h"
#include "game/ui/match_selection.h"
#include "game/ui/level_scene_vesus.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/io/resources.h"
#include "runtime/render/camera.h"
#include "runtime/render/camera_rig_2d.h"
#include "tests/game/campaign_match_fixture.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::LevelManager;
using Karvo::Match::MatchResult;
using Karvo::UI::LevelSceneVesus;

class VersusMatchTest : public MatchTest {
protected:
    // Replaces scene and view, so references taken from an earlier match in the same test must not
    // be used after another call.
    LevelViewVesus& Start(int map, bool player2) {
        LevelManager::currentMode = LevelManager::GameMode::Vesus;
        LevelManager::currentMap = map;
        levels->data.player2 = player2;
        scene = &LoadMatch<LevelSceneVesus>(LevelSceneVesus::kSceneName);
        view = dynamic_cast<LevelViewVesus*>(scene->levelView.get());
        if (view == nullptr) {
            // Throws because the fatal gtest assertions can be used only in functions returning
            // void, and this one returns a reference.
            throw std::runtime_error("no versus level view");
        }
        return *view;
    }

    /// The name of the root a fresh copy of map `number` gets.
    std::string MapRootName(int number) {
        // Reading the name off a fresh copy saves the tests from hard-coding map names. The copy
        // is destroyed right away, as the match has its own map.
        Runtime::GameObject& map = Runtime::Resources::Instantiate(MapView::TemplatePath(number));
        std::string name = map.name();
        Runtime::Destroy(map);
        return name;
    }

    LevelSceneVesus* scene = nullptr;
    LevelViewVesus* view = nullptr;
};

TEST_F(VersusMatchTest, TheSecondPlayerSwitchChoosesTheOpponentAndItsJoystick) {
    for (bool player2 : {false, true}) {
        SCOPED_TRACE(player2 ? "player2 on" : "player2 off");
        Start(2, player2);
        engine->RunFrame();
        // The view holds both candidates at once; the switch decides which one is active and which
        // one is turned off.
        Ragdoll& opponent = player2 ? *view->enemy : *view->cpu;
        Ragdoll& unused = player2 ? *view->cpu : *view->enemy;
        EXPECT_TRUE(opponent.gameObject().activeInHierarchy());
        // Checks the object's own switch, while the opponent above must be active together with
        // all its parents.
        EXPECT_FALSE(unused.gameObject().activeSelf());
        EXPECT_EQ(scene->joystickRight->gameObject().activeSelf(), player2) << "the right joystick only for a second player";
        EXPECT_TRUE(scene->joystickLeft->gameObject().activeSelf());
        EXPECT_EQ(view->player->GetComponent<Karvo::Controller::PlayerController>()->joyStick(), scene->joystickLeft.get());
        if (player2) {
            EXPECT_EQ(view->enemy->GetComponent<Karvo::Controller::PlayerController>()->joyStick(),
                      scene->joystickRight.get());
        }
        // Checked in both passes, so the CPU has its target even when the second player takes its
        // place.
        EXPECT_EQ(view->cpu->GetComponent<Karvo::Controller::EnemyController>()->Player(), view->player.get())
            << "the CPU always aims at the player";
        EXPECT_EQ(view->Opponents(), std::vector<Ragdoll*>{&opponent});

        // Both opponents were placed on the second start; the player on the first.
        const float location2 = view->mapView->Location2()->position().x;
        // Half a unit of tolerance, because a frame has already run since the fighters were
        // placed.
        EXPECT_NEAR(opponent.transform().position().x, location2, 0.5F);
        EXPECT_NEAR(unused.transform().position().x, location2, 0.5F);
        EXPECT_NEAR(view->player->transform().position().x, view->mapView->Location1()->position().x, 0.5F);

        auto* rig = Runtime::Camera::main()->GetComponent<Runtime::CameraRig2D>();
        ASSERT_NE(rig, nullptr);
        // The camera follows the player as target 1 and the active opponent as target 2, through
        // their locations.
        EXPECT_EQ(rig->GetTarget(1), view->player->Location());
        EXPECT_EQ(rig->GetTarget(2), opponent.Location());
    }
}

TEST_F(VersusMatchTest, TheOpponentHoldsTheSavedEnemyWeaponAndThePlayerTheChosenOne) {
    using Engine::Entities::WeaponType;
    struct Case {
        bool player2;
        WeaponType player;
        WeaponType opponent;
    };
    for (const Case c : {Case{false, WeaponType::Axe, WeaponType::Spear}, Case{true, WeaponType::Lancer, WeaponType::Soccer}}) {
        SCOPED_TRACE(static_cast<int>(c.opponent));
        // Takes the way of the selection screen instead of Start, so the weapons pass through the
        // saved data before the scene reads them. The two cases share no weapon, and a value left
        // over from the first would fail in the second.
        Karvo::UI::MatchChoice choice;
        choice.campaign = false;
        choice.map = 1;
        choice.weapon = static_cast<std::int32_t>(c.player);
        choice.enemyWeapon = static_cast<std::int32_t>(c.opponent);
        choice.player2 = c.player2;
        Karvo::UI::SelectMatch(*levels, choice);
        ASSERT_EQ(levels->data.enemyWeapon, choice.enemyWeapon) << "the choice is saved";
        scene = &LoadMatch<LevelSceneVesus>(LevelSceneVesus::kSceneName);
        view = dynamic_cast<LevelViewVesus*>(scene->levelView.get());
        ASSERT_NE(view, nullptr);
        // at(0) throws on an empty list, where plain indexing would be undefined.
        const Ragdoll* opponent = view->Opponents().at(0);
        EXPECT_EQ(opponent->Weapon()->type, c.opponent);
        EXPECT_EQ(view->player->Weapon()->type, c.player);
        EXPECT_EQ(opponent->Rules().mode, LevelManager::GameMode::Vesus) << "the duel's rules reach the fighters";
    }
}

TEST_F(VersusMatchTest, MapFourIsLoadedAndBeatingTheOpponentWinsIt) {
    Start(4, false);
    EXPECT_EQ(view->mapView->gameObject().name(), MapRootName(4));
    // Gives the check before it its meaning: if both maps had the same root name, loading the
    // wrong one would go unnoticed.
    EXPECT_NE(MapRootName(4), MapRootName(1));
    EXPECT_EQ(view->mapView->transform().parent(), &view->mapContainer->transform());

    view->cpu->health()->TakeDamage(1e9F);
    // Leaves the match time to end and report. The size check then requires exactly one result and
    // guards the indexing after it.
    RunSeconds(3.0);
    ASSERT_EQ(results->results.size(), 1U);
    EXPECT_EQ(results->results[0].outcome, MatchResult::Outcome::Won);
    EXPECT_EQ(results->results[0].mode, LevelManager::GameMode::Vesus);
    EXPECT_EQ(results->results[0].number, 4);
}

TEST_F(VersusMatchTest, LosingThePlayerLosesTheMatch) {
    Start(1, true);
    view->player->health()->TakeDamage(1e9F);
    RunSeconds(3.0);
    ASSERT_EQ(results->results.size(), 1U);
    EXPECT_EQ(results->results[0].outcome, MatchResult::Outcome::Lost);
    // rfind with position 0 finds the text only at the very start, so this tests a prefix;
    // whatever follows "in " is left open.
    EXPECT_EQ(results->results[0].Line().rfind("result: lost versus map 1 in ", 0), 0U);
}

TEST_F(VersusMatchTest, AMapNumberWithoutAMapIsReportedAndPlaysTheFirstMap) {
    Start(9, false);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "No versus map 9"));
    // The fallback also writes the number back, so the static selection names the map that is
    // really being played.
    EXPECT_EQ(LevelManager::currentMap, 1);
    EXPECT_EQ(view->mapView->gameObject().name(), MapRootName(1));
}

} // namespace
} // namespace KarvoTest
