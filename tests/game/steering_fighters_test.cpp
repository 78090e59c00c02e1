/*
 * Spawns the fighter templates in a physics arena and checks that they come out wired for their
 * role and can stand and walk. The kVariants table drives the tests: two loop over it and the boss
 * test picks rows by position. Spawn puts a template under a placed parent object and arms it, and
 * the tests then read the ragdoll's controller, aiming and limbs. Physics results are read after
 * simulated time has run, because a new fighter first has to settle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/prefabs/fighter_body.h"
#include "content/prefabs/fighter_variants.h"
#include "game/controller/enemy_controller.h"
#include "game/controller/follow_joy_stick.h"
#include "game/controller/follow_player.h"
#include "game/controller/player_controller.h"
#include "game/controller/player_limb_ik.h"
#include "game/entities/ragdoll.h"
#include "game/entities/stun_effect.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/io/resources.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fighter_arena.h"

namespace {

using Engine::Entities::FactionType;
using Engine::Entities::WeaponType;
using Karvo::Controller::EnemyController;
using Karvo::Controller::FollowJoyStick;
using Karvo::Controller::FollowPlayer;
using Karvo::Controller::PlayerController;
using Karvo::Controller::PlayerLimbIK;
using Karvo::Controller::RagdollController;
using Runtime::GameObject;
using Runtime::Vector2;

// What a template is expected to be: cpu picks which controller type must be present, and scale
// multiplies both the spawn height and the expected head height.
struct Variant {
    const char* path;
    FactionType faction;
    bool cpu;
    float scale;
};

// Row order matters: the boss test reads index 1 as the ordinary enemy and index 2 as the boss, so
// new rows belong at the end. The fourth row is on the enemy side without being a CPU, which keeps
// side and steering apart in the checks.
const std::vector<Variant> kVariants{
    {Karvo::Content::kPlayerFighterPath, FactionType::Ally, false, 1.0F},
    {Karvo::Content::kEnemyFighterPath, FactionType::Enemy, true, 1.0F},
    {Karvo::Content::kBossFighterPath, FactionType::Enemy, true, Karvo::Content::kBossScale},
    {Karvo::Content::kPlayer2FighterPath, FactionType::Enemy, false, 1.0F},
    {Karvo::Content::kCpuFighterPath, FactionType::Enemy, true, 1.0F},
};

class FighterVariantTest : public KarvoTest::EngineTest {
protected:
    FighterVariantTest() {
        KarvoTest::SetUpFighterArena(*engine);
    }

    /// The template instantiated with its feet on the ground at `x`, holding a sword.
    Ragdoll& Spawn(const Variant& v, float x) {
        GameObject& spawn = engine->scenes().activeScene().CreateGameObject("Spawn");
        // The root height grows with the scale; an unscaled height would start the boss with its
        // feet below the ground.
        spawn.transform().SetPosition({x, Karvo::Content::FighterRootHeight() * v.scale});
        GameObject& root = Runtime::Resources::Instantiate(v.path, &spawn.transform());
        Ragdoll& fighter = *root.GetComponent<Ragdoll>();
        // Arming is part of spawning because the aiming checks need it: the limb chain they read
        // ends in the weapon.
        fighter.SetWeapon(WeaponType::Sword, 100.0F);
        return fighter;
    }

    static RagdollCreatures::RagdollCreature& Body(const Ragdoll& f) {
        return *f.GetComponent<RagdollCreatures::RagdollCreature>();
    }
};

TEST_F(FighterVariantTest, EachTemplateCarriesItsSideSteeringAimAndColour) {
    std::vector<Runtime::Color> colours;
    float x = 0.0F;
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.path);
        Ragdoll& f = Spawn(v, x);
        // Earlier fighters stay in the scene, so they are spread out at x = 0, 10, 20, 30 and 40.
        x += 10.0F;
        EXPECT_EQ(f.Faction(), v.faction);
        const auto* controller = f.GetComponent<RagdollController>();
        ASSERT_NE(controller, nullptr);
        // The two casts are checked against opposite values, so a controller of neither type fails
        // one of them.
        EXPECT_EQ(dynamic_cast<const EnemyController*>(controller) != nullptr, v.cpu);
        EXPECT_EQ(dynamic_cast<const PlayerController*>(controller) != nullptr, !v.cpu);
        EXPECT_EQ(controller->isCPU, v.cpu);

        auto* aiming = dynamic_cast<PlayerLimbIK*>(f.limbIK.get());
        ASSERT_NE(aiming, nullptr);
        EXPECT_EQ(f.stun()->limbIK.get(), aiming) << "the stun pauses the same aiming";
        // The aiming object is its own target, so the follower attached to it steers the arm
        // simply by moving that object.
        EXPECT_EQ(aiming->ikTarget.get(), &aiming->gameObject());
        EXPECT_TRUE(aiming->isActive) << "the weapon handed it a chain";
        // Stops here on a wrong size, since the next lines index the chain from the upper arm at 0
        // to the weapon at 2.
        ASSERT_EQ(aiming->limbs.size(), 3U);
        EXPECT_EQ(aiming->limbs[0].get(), f.UpperArmR.get());
        EXPECT_EQ(aiming->limbs[2].get(), &f.Weapon()->gameObject());
        const GameObject& aim = aiming->gameObject();
        if (v.cpu) {
            const auto* follower = aim.GetComponent<FollowPlayer>();
            ASSERT_NE(follower, nullptr);
            EXPECT_EQ(follower->me.get(), &f);
        } else {
            EXPECT_NE(aim.GetComponent<FollowJoyStick>(), nullptr);
        }
        // Compares with the colours of the earlier rows only; over five rows that covers all ten
        // pairs.
        for (const Runtime::Color& other : colours) {
            EXPECT_FALSE(other == f.Color()) << "every role has its own colour";
        }
        colours.push_back(f.Color());
    }
}

TEST_F(FighterVariantTest, EveryFighterStandsAndWalksTheBossToo) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.path);
        Ragdoll& f = Spawn(v, 0.0F);
        auto& controller = *f.GetComponent<RagdollController>();
        RagdollCreatures::RagdollCreature& body = Body(f);
        RunSeconds(2.0);
        EXPECT_TRUE(body.isGrounded);
        EXPECT_LT(std::fabs(body.bodyLimb->GetRigidRotation()), 30.0F) << "upright";
        const float headY = body.headLimb->transform().position().y;
        EXPECT_GT(headY, 2.2F * v.scale) << "standing at full height";

        const Runtime::Transform& centre = body.centerOfMass->transform();
        const float x0 = centre.position().x;
        controller.moveVector = {1.0F, 0.0F};
        RunSeconds(2.0);
        // 24 units in two seconds is an average of 12 units per second, with the start from
        // standstill included.
        EXPECT_GT(centre.position().x - x0, 24.0F) << "walks at most of the ground speed";
        EXPECT_LT(std::fabs(body.bodyLimb->GetRigidRotation()), 45.0F) << "still on its feet";
        controller.moveVector = {};
        // Destroys the parent that Spawn created, which takes the fighter with it. The frame after
        // it lets the removal take effect before the next fighter appears at the same x = 0.
        Runtime::Destroy(f.gameObject().transform().parent()->gameObject());
        engine->RunFrame();
    }
}

TEST_F(FighterVariantTest, TheBossIsBiggerAndCrowned) {
    Ragdoll& enemy = Spawn(kVariants[1], 0.0F);
    Ragdoll& boss = Spawn(kVariants[2], 10.0F);
    RunSeconds(0.1);
    // Measures the head's collider rather than the transform, so the scale has to have reached the
    // physics shape.
    const auto height = [](const Ragdoll& f) { return Body(f).headLimb->collider->bounds().size().y; };
    EXPECT_NEAR(height(boss), height(enemy) * Karvo::Content::kBossScale, 1e-3F);
    const auto crowned = [](const Ragdoll& f) {
        for (const Runtime::Transform* child : Body(f).headLimb->transform().children()) {
            // Name and sprite must both be on a direct child of the head; a crown nested deeper
            // would not be found.
            if (child->gameObject().name() == "Crown" && child->gameObject().GetComponent<Runtime::SpriteRenderer>()) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(crowned(boss));
    EXPECT_FALSE(crowned(enemy));
}

} // namespace
