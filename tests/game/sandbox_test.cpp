#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "content/content_registry.h"
#include "content/scenes/sandbox_scene.h"
#include "content/scenes/weapon_switch_keys.h"
#include "game/controller/player_controller.h"
#include "game/controller/weapon_skill.h"
#include "game/entities/health.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ui/joystick.h"
#include "runtime/core/game_object.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/render/display.h"
#include "tests/support/engine_fixture.h"

namespace {

using Engine::Entities::FactionType;
using Engine::Entities::WeaponType;
using Karvo::Content::WeaponSwitchKeys;
using Karvo::Controller::PlayerController;
using KarvoTest::EngineTest;
using Runtime::KeyCode;

/// The sandbox on a headless display, so keys can be pressed; fires of each duellist's pad counted.
class SandboxTest : public EngineTest {
protected:
    SandboxTest() {
        Runtime::PhysicsLayers::Reset();
        engine->AttachDisplay(std::make_unique<Runtime::Display>(Runtime::DisplayConfig{}));
        Karvo::Content::RegisterScenes(engine->scenes());
        engine->scenes().LoadScene(Karvo::Content::kSandboxSceneName);
        for (Runtime::GameObject* o : engine->scenes().activeScene().RootObjects()) {
            if (auto* c = o->GetComponent<PlayerController>()) {
                duellists.emplace_back(c);
            }
        }
        if (duellists.size() == 2) {
            for (std::size_t i = 0; i < 2; ++i) {
                if (Joystick* pad = duellists[i]->joyStick()) {
                    pad->onFire.AddListener([this, i] { ++fires[i]; });
                }
            }
        }
    }
    ~SandboxTest() override { Runtime::PhysicsLayers::Reset(); }

    void Key(int key, bool down) { engine->display()->input().InjectKey(key, down); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->RunFrame();
        }
    }
    Ragdoll& Fighter(std::size_t side) { return *duellists[side]->ragdoll; }
    WeaponType WeaponOf(std::size_t side) { return Fighter(side).Weapon()->type; }

    /// Left first, as the scene drops them; held weakly, as a fighter that dies goes away.
    std::vector<Runtime::Ref<PlayerController>> duellists;
    std::array<int, 2> fires{};
};

// Both people share one keyboard: every key steers, fires or arms exactly one side, and the
// other side does not notice it.
TEST_F(SandboxTest, EveryKeyReachesOnlyItsOwnSide) {
    ASSERT_EQ(duellists.size(), 2U);
    EXPECT_EQ(Fighter(0).Faction(), FactionType::Ally);
    EXPECT_EQ(Fighter(1).Faction(), FactionType::Enemy);
    ASSERT_NE(duellists[0]->joyStick(), nullptr);
    ASSERT_NE(duellists[1]->joyStick(), duellists[0]->joyStick());

    enum class Does { Steer, Fire, Arm };
    struct Case {
        int key;
        std::size_t side;
        Does does;
        Runtime::Vector2 direction; // Steer: the sign of each axis
        WeaponType weapon;          // Arm
    };
    std::vector<Case> cases{
        {KeyCode::W, 0, Does::Steer, {0, 1}, {}},          {KeyCode::A, 0, Does::Steer, {-1, 0}, {}},
        {KeyCode::S, 0, Does::Steer, {0, -1}, {}},         {KeyCode::D, 0, Does::Steer, {1, 0}, {}},
        {KeyCode::UpArrow, 1, Does::Steer, {0, 1}, {}},    {KeyCode::LeftArrow, 1, Does::Steer, {-1, 0}, {}},
        {KeyCode::DownArrow, 1, Does::Steer, {0, -1}, {}}, {KeyCode::RightArrow, 1, Does::Steer, {1, 0}, {}},
        {KeyCode::Space, 0, Does::Fire, {}, {}},           {KeyCode::RightControl, 1, Does::Fire, {}, {}},
        {KeyCode::Return, 1, Does::Fire, {}, {}},          {KeyCode::KeypadEnter, 1, Does::Fire, {}, {}},
    };
    for (std::size_t k = 0; k < WeaponSwitchKeys::kLeftHand.size(); ++k) {
        const auto kind = static_cast<WeaponType>(k + 1);
        cases.push_back({WeaponSwitchKeys::kLeftHand[k], 0, Does::Arm, {}, kind});
        cases.push_back({WeaponSwitchKeys::kRightHand[k], 1, Does::Arm, {}, kind});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::size_t other = 1 - c.side;
        const std::array<int, 2> firesBefore = fires;
        const std::array<WeaponType, 2> weaponsBefore{WeaponOf(0), WeaponOf(1)};
        Key(c.key, true);
        Frames(3);
        const Runtime::Vector2 own = duellists[c.side]->moveVector;
        EXPECT_EQ(duellists[other]->moveVector, Runtime::Vector2::zero());
        if (c.does == Does::Steer) {
            EXPECT_GT(own.x * c.direction.x + own.y * c.direction.y, 0.5F) << own.x << ", " << own.y;
        } else {
            EXPECT_EQ(own, Runtime::Vector2::zero());
        }
        EXPECT_EQ(WeaponOf(c.side), c.does == Does::Arm ? c.weapon : weaponsBefore[c.side]);
        EXPECT_EQ(WeaponOf(other), weaponsBefore[other]);
        Key(c.key, false);
        Frames(3);
        // A fire key fires; letting go of a direction is a release, which fires too.
        EXPECT_EQ(fires[c.side] - firesBefore[c.side], c.does == Does::Arm ? 0 : 1);
        EXPECT_EQ(fires[other], firesBefore[other]);
    }
}

// The sandbox runs without start-up (no saved data, no registered managers): the duellists
// walking into each other and firing every weapon's skill from their keys must work with nothing
// logged as an error.
TEST_F(SandboxTest, TheDuellistsFightWithEveryWeaponWithoutErrors) {
    ASSERT_EQ(duellists.size(), 2U);
    const std::array<int, 2> walk{KeyCode::D, KeyCode::LeftArrow};
    const std::array<int, 2> fire{KeyCode::Space, KeyCode::Return};
    const std::array<WeaponSwitchKeys::Keys, 2> arm{WeaponSwitchKeys::kLeftHand, WeaponSwitchKeys::kRightHand};
    for (std::size_t side = 0; side < 2; ++side) {
        Key(walk[side], true);
    }
    for (std::size_t k = 0; k < arm[0].size(); ++k) {
        const auto kind = static_cast<WeaponType>(k + 1);
        SCOPED_TRACE(static_cast<int>(kind));
        for (std::size_t side = 0; side < 2; ++side) {
            ASSERT_TRUE(duellists[side] && Fighter(side).IsAlive()) << "side " << side;
            Key(arm[side][k], true);
        }
        Frames(2);
        for (std::size_t side = 0; side < 2; ++side) {
            Key(arm[side][k], false);
            ASSERT_EQ(WeaponOf(side), kind);
            Fighter(side).Weapon()->skill->SetActive(true);
            Key(fire[side], true);
        }
        Frames(3);
        for (std::size_t side = 0; side < 2; ++side) {
            Key(fire[side], false);
            // The fire key reached the skill, which is spent (the ball's kick has no charge).
            if (kind != WeaponType::Soccer) {
                EXPECT_FALSE(Fighter(side).Weapon()->skill->Active()) << "side " << side;
            }
            // From now on every shot goes off.
            Fighter(side).Weapon()->ActiveBoosterMana();
        }
        for (int frame = 0; frame < 60 * 3; ++frame) {
            // Healed all along, so both sides fight with every weapon.
            for (std::size_t side = 0; side < 2; ++side) {
                Fighter(side).health()->GiveHealth(Fighter(side).health()->GetMaxHealth());
            }
            if (frame % 60 == 50) {
                for (std::size_t side = 0; side < 2; ++side) {
                    Key(fire[side], true);
                    Key(fire[side], false);
                }
            }
            engine->RunFrame();
        }
    }
    const auto errors = log.Lines(Runtime::LogLevel::Error);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// F2 is the ragdoll switch's button action: limp on the first press, stiff on the next.
TEST_F(SandboxTest, F2MakesEveryRagdollLimpThenStiff) {
    ASSERT_EQ(duellists.size(), 2U);
    const RagdollCreatures::RagdollLimb& hip = *duellists[1]->GetComponent<RagdollCreatures::RagdollCreature>()->hipLimb;
    const RagdollCreatures::RagdollLimb& head = *duellists[1]->GetComponent<RagdollCreatures::RagdollCreature>()->headLimb;
    Key(KeyCode::F2, true);
    Frames(1);
    EXPECT_FALSE(hip.isMuscleActive);
    EXPECT_FALSE(head.isMuscleActive);
    Key(KeyCode::F2, false);
    Frames(2);
    EXPECT_FALSE(head.isMuscleActive) << "letting go changes nothing";
    Key(KeyCode::F2, true);
    Frames(1);
    EXPECT_TRUE(head.isMuscleActive);
}

} // namespace
