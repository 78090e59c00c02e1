#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "content/content_registry.h"
#include "content/scenes/sandbox_key_steering.h"
#include "content/scenes/sandbox_scene.h"
#include "content/scenes/weapon_switch_keys.h"
#include "game/controller/ragdoll_controller.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "runtime/core/game_object.h"
#include "runtime/input/key_code.h"
#include "runtime/physics/physics_layers.h"
#include "tests/support/engine_fixture.h"

namespace {

using Engine::Entities::FactionType;
using Engine::Entities::WeaponType;
using Karvo::Content::SandboxKeySteering;
using Karvo::Content::WeaponSwitchKeys;
using KarvoTest::EngineTest;

class SandboxTest : public EngineTest {
protected:
    SandboxTest() {
        Runtime::PhysicsLayers::Reset();
        Karvo::Content::RegisterScenes(engine->scenes());
        engine->scenes().LoadScene(Karvo::Content::kSandboxSceneName);
    }
    ~SandboxTest() override { Runtime::PhysicsLayers::Reset(); }

    /// The two keyboard-steered fighters, left one first.
    std::vector<SandboxKeySteering*> Duellists() const {
        std::vector<SandboxKeySteering*> out;
        for (Runtime::GameObject* o : engine->scenes().activeScene().RootObjects()) {
            if (auto* s = o->GetComponent<SandboxKeySteering>()) {
                out.push_back(s);
            }
        }
        return out;
    }
};

TEST_F(SandboxTest, TwoSidesShareTheKeyboardEachWithItsOwnKeys) {
    const auto duellists = Duellists();
    ASSERT_EQ(duellists.size(), 2U);
    const auto* left = duellists[0];
    const auto* right = duellists[1];
    ASSERT_NE(left->controller.get(), nullptr);
    ASSERT_NE(right->controller.get(), nullptr);
    EXPECT_EQ(left->controller->ragdoll->Faction(), FactionType::Ally);
    EXPECT_EQ(right->controller->ragdoll->Faction(), FactionType::Enemy);
    EXPECT_EQ(left->keys.left, Runtime::KeyCode::A);
    EXPECT_EQ(left->keys.fire, std::vector<int>{Runtime::KeyCode::Space});
    EXPECT_EQ(right->keys.left, Runtime::KeyCode::LeftArrow);
    EXPECT_EQ(right->keys.fire.front(), Runtime::KeyCode::RightControl);
    EXPECT_EQ(left->gameObject().GetComponent<WeaponSwitchKeys>()->keys, WeaponSwitchKeys::kLeftHand);
    EXPECT_EQ(right->gameObject().GetComponent<WeaponSwitchKeys>()->keys, WeaponSwitchKeys::kRightHand);
    // No key is used by both sides.
    std::vector<int> all{left->keys.left, left->keys.right, left->keys.up, left->keys.down,
                         right->keys.left, right->keys.right, right->keys.up, right->keys.down};
    all.insert(all.end(), left->keys.fire.begin(), left->keys.fire.end());
    all.insert(all.end(), right->keys.fire.begin(), right->keys.fire.end());
    all.insert(all.end(), WeaponSwitchKeys::kLeftHand.begin(), WeaponSwitchKeys::kLeftHand.end());
    all.insert(all.end(), WeaponSwitchKeys::kRightHand.begin(), WeaponSwitchKeys::kRightHand.end());
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            EXPECT_NE(all[i], all[j]) << i << " and " << j;
        }
    }
}

// The sandbox runs without start-up (no saved data, no registered managers): the duellists
// walking into each other and firing every weapon's skill must work with nothing logged as an error.
TEST_F(SandboxTest, TheDuellistsFightWithEveryWeaponWithoutErrors) {
    // Either may die on the way (a fall, a fight): held weakly.
    std::vector<Runtime::Ref<Karvo::Controller::RagdollController>> controllers;
    for (const SandboxKeySteering* s : Duellists()) {
        controllers.emplace_back(s->controller);
    }
    ASSERT_EQ(controllers.size(), 2U);
    for (int kind = 1; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        for (const auto& ref : controllers) {
            Ragdoll* fighter = ref ? ref->ragdoll.get() : nullptr;
            if (fighter == nullptr || !fighter->IsAlive()) {
                continue;
            }
            fighter->SetWeapon(static_cast<WeaponType>(kind), 100.0F);
            fighter->Weapon()->ActiveBoosterMana();
        }
        for (int frame = 0; frame < 60 * 3; ++frame) {
            for (std::size_t i = 0; i < controllers.size(); ++i) {
                if (auto* controller = controllers[i].get()) {
                    controller->moveVector = {i == 0 ? 1.0F : -1.0F, 0.0F};
                    if (frame % 60 == 10) {
                        controller->OnFire();
                    }
                }
            }
            engine->RunFrame();
        }
    }
    const auto errors = log.Lines(Runtime::LogLevel::Error);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
