/*
 * Loads a duel and checks that the left pad's marker follows the charge of the player's own weapon
 * skill. The test switches that skill directly and runs one frame, after which the pad's flag and
 * the marker object's active state must agree with it.
 */
#include <gtest/gtest.h>

#include "game/controller/weapon_skill.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/match/level_view_base.h"
#include "game/ui/joy_pad.h"
#include "game/ui/level_scene_vesus.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/image.h"
#include "tests/game/campaign_match_fixture.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::LevelManager;

/// A two-player duel (the opponent idles), so the player's charge is all that changes.
class SkillReadyCueTest : public MatchTest {};

TEST_F(SkillReadyCueTest, ThePlayersPadGlowsExactlyWhileItsSkillIsCharged) {
    LevelManager::currentMode = LevelManager::GameMode::Vesus;
    LevelManager::currentMap = 3;
    LevelManager::weapon = Engine::Entities::WeaponType::Sword;
    levels->data.player2 = true;
    auto& scene = LoadMatch<Karvo::UI::LevelSceneVesus>(Karvo::UI::LevelSceneVesus::kSceneName);
    auto* pad = dynamic_cast<Engine::UI::JoyPad*>(scene.joystickLeft.get());
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(pad->skillReady);
    Karvo::Controller::WeaponSkill& skill = *scene.levelView->Player()->Weapon()->skill;

    // Both states are forced by hand, so the checks do not depend on the charge the match starts
    // with.
    skill.SetActive(false);
    engine->RunFrame();
    EXPECT_FALSE(pad->SkillReady());
    EXPECT_FALSE(pad->skillReady->gameObject().activeSelf());
    skill.SetActive(true);
    engine->RunFrame();
    EXPECT_TRUE(pad->SkillReady());
    EXPECT_TRUE(pad->skillReady->gameObject().activeSelf());
    // The opponent's charge is not the player's.
    scene.levelView->Opponents().front()->Weapon()->skill->SetActive(false);
    // The player's skill is still active, so a pad reading the opponent's skill would go dark in
    // this frame.
    engine->RunFrame();
    EXPECT_TRUE(pad->SkillReady());
    skill.SetActive(false);
    engine->RunFrame();
    EXPECT_FALSE(pad->skillReady->gameObject().activeSelf());
}

} // namespace
} // namespace KarvoTest
