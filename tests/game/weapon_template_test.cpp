/*
 * Builds whole fighters from the content templates and checks the weapons they carry: how each is
 * attached, whom a blade hurts, and where a weapon sits when it is equipped late. The fixture lays
 * a floor and places fighters on it; tests then equip through the ragdoll, run physics frames and
 * read positions and damage. A last test, on the plain engine fixture, checks that components
 * lacking a required part report it by name once they start.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "content/prefabs/fighter.h"
#include "game/controller/ragdoll_controller.h"
#include "game/entities/health.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/entities/weapon_kind.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "game/controller/force_boot.h"
#include "game/controller/force_move.h"
#include "game/controller/force_rotate.h"
#include "game/controller/weapon_skill.h"
#include "game/entities/particle_spark_emitter.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/fixed_joint_2d.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/rigidbody_2d.h"
#include "tests/game/fighter_fixture.h"

namespace KarvoTest {
namespace {

using Engine::Entities::FactionType;
using Engine::Entities::WeaponType;
using Karvo::Content::FighterParts;
using Runtime::Vector2;

class WeaponTemplateTest : public FighterTest {
protected:
    // The layers are reset before the platform layer is looked up by name. The box is 1 high and
    // centred at -0.5, so its top lies at y = 0 and it reaches from x = -50 to 50; the fighters'
    // root height and the floor check below count from that top.
    WeaponTemplateTest() {
        Runtime::PhysicsLayers::Reset();
        Runtime::GameObject& g = engine->scenes().activeScene().CreateGameObject("Ground");
        g.layer = Runtime::PhysicsLayers::NameToLayer("Platform");
        g.transform().SetPosition({0.0F, -0.5F});
        g.AddComponent<Runtime::BoxCollider2D>().SetSize({100.0F, 1.0F});
    }

    // Equips only after the build, because SetWeapon picks from the weapons the template has
    // already made. The caller chooses x; the height is fixed so that fighters start level with
    // each other.
    FighterParts Fighter(float x, FactionType faction, WeaponType type) {
        FighterParts f = Karvo::Content::BuildFighter(nullptr, {x, Karvo::Content::FighterRootHeight()}, faction,
                                                      Runtime::Color::white());
        f.ragdoll->SetWeapon(type, 100.0F);
        return f;
    }
};

TEST_F(WeaponTemplateTest, EveryKindIsAHeldBodyWithItsSparkSkillAndHolder) {
    FighterParts f = Fighter(0.0F, FactionType::Ally, WeaponType::Boxer);
    ASSERT_EQ(f.ragdoll->weaponList.size(), Engine::Entities::kRealWeaponKindCount);
    // The limb count is asserted first, since the loop over the limbs below would pass without
    // checking anything if the list were empty.
    ASSERT_EQ(f.body.creature->ragdollLimbs.size(), 11U);
    for (const Engine::Entities::WeaponKind& row : Engine::Entities::RealWeaponKinds()) {
        const int kind = static_cast<int>(row.type);
        SCOPED_TRACE(row.fullName);
        // Types count from 1 and the list from 0, so kind 1 sits in slot 0. A template that added
        // the weapons in another order would fail the type check that follows.
        Engine::Entities::Weapon& w = *f.ragdoll->weaponList[static_cast<std::size_t>(kind) - 1];
        EXPECT_EQ(w.type, row.type) << "one weapon per row, in table order";
        EXPECT_EQ(w.gameObject().name(), row.fullName);
        EXPECT_EQ(w.creature.get(), f.body.creature);
        EXPECT_GT(w.damage, 0.0F);
        EXPECT_GT(w.hp, 0.0F);
        EXPECT_NE(w.spikeParticle.get(), nullptr);
        EXPECT_NE(w.skill.get(), nullptr);
        const auto* joint = w.GetComponent<Runtime::FixedJoint2D>();
        ASSERT_NE(joint, nullptr);
        // The weapon hangs on the right lower arm by a fixed joint, so it moves with the arm as
        // one body.
        EXPECT_EQ(joint->connectedBody().get(), f.body.lowerArmR->rigidbody.get());
        auto* own = w.GetComponent<Runtime::Collider2D>();
        ASSERT_NE(own, nullptr);
        ASSERT_NE(w.GetComponent<Runtime::Rigidbody2D>(), nullptr);
        // The weapon overlaps the arm that holds it and swings past the other limbs. Each pair
        // must be ignored, or the contacts would push the fighter about and could hurt the holder
        // with its own weapon.
        for (const auto& limb : f.body.creature->ragdollLimbs) {
            EXPECT_TRUE(Runtime::Physics2D::GetIgnoreCollision(Runtime::Ref<Runtime::Collider2D>(own), limb->collider))
                << limb->gameObject().name();
        }
        EXPECT_EQ(w.gameObject().activeSelf(), kind == 1) << "only the equipped weapon is shown";
    }
    EXPECT_NE(f.ragdoll->weaponList[1]->GetComponent<ForceBoot>(), nullptr) << "the ball kicks with the boots";
}

TEST_F(WeaponTemplateTest, ASwordPushedIntoAnotherFighterHurtsItAndNotItsHolder) {
    FighterParts holder = Fighter(0.0F, FactionType::Ally, WeaponType::Sword);
    FighterParts victim = Fighter(2.6F, FactionType::Enemy, WeaponType::Boxer);
    // Lets both fighters settle first. The zero damage checked next shows that neither the landing
    // nor the starting distance of 2.6 causes harm, so later damage comes from the approach.
    RunSeconds(0.5);
    ASSERT_EQ(victim.health->takenDamage(), 0.0F) << "standing apart, nothing touches";
    ASSERT_EQ(holder.health->takenDamage(), 0.0F);

    // Carry the holder toward the victim until the blade lands, well before the bodies meet.
    bool hit = false;
    // Stops at the first damage, so the gap measured afterwards is the one at the moment of the
    // hit. The limit of 120 frames ends the test if the blade misses.
    for (int frame = 0; frame < 120 && !hit; ++frame) {
        for (const auto& limb : holder.body.creature->ragdollLimbs) {
            const Vector2 v = limb->rigidbody->velocity();
            // Sets the same sideways speed on every limb each frame, so the holder glides as one
            // body without being pulled apart at its joints. The vertical speed is kept, which
            // leaves gravity and the floor contact in charge of height.
            limb->rigidbody->SetVelocity({3.0F, v.y});
        }
        engine->RunFrame();
        hit = victim.health->takenDamage() > 0.0F;
    }
    ASSERT_TRUE(hit) << "the blade never hurt the victim";
    // Only the blade reaches this far: a glove first lands at about 1.5 between the torsos.
    const float gap = victim.body.body->transform().position().x - holder.body.body->transform().position().x;
    // The fighters start 2.6 apart and a glove lands at about 1.5, so a hit at more than 1.6
    // leaves only the blade as its cause.
    EXPECT_GT(gap, 1.6F) << "the hurt came from a body contact, not the blade";
    EXPECT_GT(victim.health->takenDamage(), 0.0F);
    EXPECT_EQ(holder.health->takenDamage(), 0.0F) << "a held sword never hurts its own holder";
}


TEST_F(WeaponTemplateTest, AWeaponEquippedAfterTheFighterMovedIsHeldInTheHand) {
    for (const WeaponType late : {WeaponType::Lancer, WeaponType::Sword, WeaponType::Axe}) {
        SCOPED_TRACE(static_cast<int>(late));
        // Starts with the gloves, so the later weapon stays inactive while the fighter walks away
        // from where it was built. That is the case under test: a weapon left at its old place
        // would end up more than 1 unit from the hand.
        FighterParts f = Fighter(0.0F, FactionType::Ally, WeaponType::Boxer);
        RunSeconds(0.3);
        // Walk right for 0.8 s, as the sandbox's D key does.
        f.controller->moveVector = {1.0F, 0.0F};
        RunSeconds(0.8);
        f.controller->moveVector = {};
        // Without a real walk the weapon would be near the hand anyway and the test would prove
        // nothing.
        ASSERT_GT(f.body.hip->transform().position().x, 1.0F) << "the fighter walked";
        f.ragdoll->SetWeapon(late, 100.0F);
        // Gives the joint time to pull against the new weapon, so a grip that only looks right in
        // the first frame and then drifts or springs away is caught too.
        RunSeconds(0.5);
        const Runtime::Transform& arm = f.body.lowerArmR->transform();
        // The hand has no object of its own here; it is the point 0.6 below the lower arm's origin
        // in the arm's own space, so it follows the arm's rotation.
        const Vector2 hand = arm.TransformPoint({0.0F, -0.6F});
        const Runtime::Transform& grip = f.ragdoll->Weapon()->transform();
        EXPECT_LT(Vector2::Distance(grip.position(), hand), 0.05F)
            << "grip at " << grip.position().x << ", " << grip.position().y << ", hand at " << hand.x << ", " << hand.y;
        EXPECT_GT(grip.position().y, 0.0F) << "above the floor";
        // The next pass builds at x = 0 again, so this fighter is destroyed and a frame run before
        // another one takes its place.
        engine->scenes().activeScene().Destroy(*f.body.root);
        engine->RunFrame();
    }
}

} // namespace
} // namespace KarvoTest

namespace KarvoTest {
namespace {

// A part that a component looks up once at Awake or Start and cannot work without is reported at
// Start, by name, instead of being looked for again on every call.
TEST_F(EngineTest, AComponentMissingARequiredPartFailsAtStartWithItsName) {
    struct Case {
        const char* name;
        std::function<void(Runtime::GameObject&)> build;
        const char* message;
    };
    // Each row builds an object that lacks something and gives the full text expected for it, with
    // the object's name inside, so a message about another object cannot satisfy the row.
    const std::vector<Case> cases{
        {"Limb", [](Runtime::GameObject& o) { o.AddComponent<RagdollCreatures::RagdollLimb>(); },
         "RagdollLimb on 'Limb' needs a Rigidbody2D and a Collider2D"},
        {"Blade",
         [](Runtime::GameObject& o) {
             // The body is supplied, which leaves the wheel joint as the part that the message has
             // to name.
             o.AddComponent<Runtime::Rigidbody2D>();
             o.AddComponent<Karvo::Controller::ForceRotate>();
         },
         "ForceRotate on 'Blade' needs a WheelJoint2D"},
        {"Lance", [](Runtime::GameObject& o) { o.AddComponent<Karvo::Controller::ForceMove>(); },
         "ForceMove on 'Lance' is not held by a fighter with a RagdollController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what earlier rows logged, so both checks below look only at this object.
        log.Clear();
        Runtime::GameObject& o = Runtime::GameObject::Create(c.name);
        c.build(o);
        // Adding a component must not complain yet, because the parts may be added after it. The
        // frame that follows runs Start, and only then is the set complete enough to judge.
        EXPECT_FALSE(log.Contains(Runtime::LogLevel::Error, c.message)) << "nothing said before Start";
        engine->RunFrame();
        EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, c.message));
    }
}

} // namespace
} // namespace KarvoTest
