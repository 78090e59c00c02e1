/*
 * Builds ragdolls from box limbs in a physics scene, runs the engine for a set time and checks the
 * state that limbs, creatures and the muscle switcher are left in. Limbs come first and the
 * creature is added to their common root afterwards, because it gathers them and takes over their
 * events as it is added. From then on contacts reach a limb first, which updates its own ground
 * flag before the creature sums it up and passes the event on. Tests that loop over cases destroy
 * their objects and run one frame before the next case reuses the same place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "game/ragdoll/ragdoll_switcher.h"
#include "runtime/animation/animator.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/hinge_joint_2d.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/rigidbody_2d.h"
#include "tests/support/physics_fixture.h"

namespace {

using RagdollCreatures::RagdollCreature;
using RagdollCreatures::RagdollLimb;
using Runtime::Collider2D;
using Runtime::GameObject;
using Runtime::Ref;
using Runtime::Vector2;

// Builders shared by the tests below. They return references into the live scene, so a result must
// not be used after its object has been destroyed and a frame has run.
class RagdollBodyTest : public KarvoTest::PhysicsTest {
protected:
    /// A dynamic 0.4 × 0.4 box limb at `position`, optionally under `parent`.
    RagdollLimb& Limb(const std::string& name, Vector2 position, Runtime::Transform* parent = nullptr, float mass = 1.0F) {
        // RagdollLimb goes on last, when body, mass and collider are complete. The inertia test
        // reads currentInertia straight after this call, with no step in between, so the natural
        // value has to come from the finished 0.4 box and its final mass.
        GameObject& o = scene().CreateGameObject(name, parent);
        o.transform().SetPosition(position);
        o.AddComponent<Runtime::Rigidbody2D>().SetMass(mass);
        o.AddComponent<Runtime::BoxCollider2D>().SetSize({0.4F, 0.4F});
        return o.AddComponent<RagdollLimb>();
    }

    /// A static box on a named layer.
    Runtime::BoxCollider2D& Ground(const std::string& name, const char* layer, Vector2 position, Vector2 size) {
        // The layer is put on after the box is built, so a caller must not step the world before
        // this returns: the first contact already decides by layer whether it counts as ground.
        Runtime::BoxCollider2D& box = StaticBox(name, position, size);
        box.gameObject().layer = Runtime::PhysicsLayers::NameToLayer(layer);
        return box;
    }

    // Both the just-appeared drop and the stuck relief work by switching off one pair of
    // colliders, so the tests watch this flag to learn the moment at which either starts or ends.
    static bool Ignored(const RagdollLimb& limb, Collider2D& other) {
        return Runtime::Physics2D::GetIgnoreCollision(limb.collider, Ref<Collider2D>(other));
    }
};

// Expects two regimes for muscleForce. At 0.0005, zero or a negative value the body gets a fixed
// inertia of 0.001, which keeps it above zero; from 0.001 upward the force is a factor on the
// natural inertia, so 4 gives four times that value.
TEST_F(RagdollBodyTest, MuscleScalesTheNaturalInertiaWithAnAbsoluteFloor) {
    struct Case {
        float force;
        bool absolute;
        float expected; // absolute inertia, or the factor of the natural inertia
    };
    const std::vector<Case> cases{{0.0005F, true, 0.001F}, {0.0F, true, 0.001F}, {-3.0F, true, 0.001F},
                                  {0.001F, false, 0.001F}, {1.0F, false, 1.0F},  {4.0F, false, 4.0F}};
    // With no gravity and no ground, the limb is left to its muscle alone.
    Runtime::Physics2D::SetGravity({0.0F, 0.0F});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.force);
        // A heavy limb, so 0.001 × natural and the absolute floor differ.
        RagdollLimb& limb = Limb("Limb", {0.0F, 0.0F}, nullptr, 50.0F);
        // A uniform 50 kg box of 0.4 by 0.4 has an inertia of 50 × (0.16 + 0.16) / 12, about 1.33.
        // A factor of 0.001 then gives about 0.00133, which the float comparison can tell from the
        // fixed 0.001.
        const float natural = limb.currentInertia;
        ASSERT_GT(natural, 0.01F);
        limb.muscleForce = c.force;
        RunSeconds(0.05);
        EXPECT_FLOAT_EQ(limb.rigidbody->inertia(), c.absolute ? c.expected : natural * c.expected);
        // Still applied with the muscle off, and the natural value is never overwritten.
        limb.isMuscleActive = false;
        RunSeconds(0.05);
        EXPECT_FLOAT_EQ(limb.rigidbody->inertia(), c.absolute ? c.expected : natural * c.expected);
        EXPECT_FLOAT_EQ(limb.currentInertia, natural);
        // The frame lets the removal go through, so the next case does not place its limb on top
        // of this one.
        Runtime::Destroy(limb.gameObject());
        engine->RunFrame();
    }
}

// muscleRotation is a target angle in degrees. The muscle has to bring an unhindered limb there
// within the 0.05 s run, and once switched off it must ignore a new target.
TEST_F(RagdollBodyTest, MuscleTurnsAFreeLimbToItsTargetInOneStep) {
    Runtime::Physics2D::SetGravity({0.0F, 0.0F});
    RagdollLimb& limb = Limb("Limb", {0.0F, 0.0F});
    RunSeconds(0.05);
    limb.muscleRotation = 70.0F;
    RunSeconds(0.05);
    EXPECT_NEAR(limb.GetRigidRotation(), 70.0F, 0.5F);
    limb.isMuscleActive = false;
    // Any spin left over from the turn would carry the limb away from 70 degrees by itself, so it
    // is cleared first. What remains then shows whether the target of -40 still has an effect.
    limb.rigidbody->SetAngularVelocity(0.0F);
    limb.muscleRotation = -40.0F;
    RunSeconds(0.1);
    EXPECT_NEAR(limb.GetRigidRotation(), 70.0F, 0.5F);
}

// While the centre muscles are off, body and head take the hip's current angle as their target,
// which keeps them in line with it; once they are on again both targets go back to 0. The copy is
// made during stepping, so each change needs a short run before it can be read.
TEST_F(RagdollBodyTest, UprightTargetsFollowTheHipOnlyWhileItsMuscleIsOff) {
    Runtime::Physics2D::SetGravity({0.0F, 0.0F});
    GameObject& root = scene().CreateGameObject("Fighter");
    RagdollLimb& hip = Limb("Hip", {0.0F, 0.0F}, &root.transform());
    RagdollLimb& body = Limb("Body", {0.0F, 2.0F}, &root.transform());
    RagdollLimb& head = Limb("Head", {0.0F, 4.0F}, &root.transform());
    auto& creature = root.AddComponent<RagdollCreature>();
    creature.hipLimb = hip;
    creature.bodyLimb = body;
    creature.headLimb = head;

    // Far from 0 and past a full turn: the raw, unwrapped angle is copied.
    for (float angle : {200.0F, -75.0F, 400.0F}) {
        SCOPED_TRACE(angle);
        // The muscles go off before the hip is turned, otherwise the hip's own muscle would pull
        // it back to upright. Clearing its spin keeps it at the set angle during the run. For 400
        // both targets must read 400, not 40.
        creature.DeactivateCenterMuscles();
        hip.rigidbody->SetRotation(angle);
        hip.rigidbody->SetAngularVelocity(0.0F);
        RunSeconds(0.05);
        EXPECT_NEAR(body.muscleRotation, hip.GetRigidRotation(), 1e-3F);
        EXPECT_NEAR(head.muscleRotation, hip.GetRigidRotation(), 1e-3F);
        EXPECT_NEAR(body.muscleRotation, angle, 1e-2F);
        creature.ActivateCenterMuscles();
        RunSeconds(0.05);
        EXPECT_EQ(body.muscleRotation, 0.0F);
        EXPECT_EQ(head.muscleRotation, 0.0F);
    }

    // A dead body stops the upright control.
    creature.isDead = true;
    // Both targets are still 0 from the last pass of the loop. If a dead creature went on copying,
    // the body's target would become 33 here.
    creature.DeactivateCenterMuscles();
    hip.rigidbody->SetRotation(33.0F);
    RunSeconds(0.05);
    EXPECT_EQ(body.muscleRotation, 0.0F);
}

// The layer of the thing touched decides: Platform grounds the limb wherever its origin is, Border
// compares heights, and Default does not ground it at all. The limb's own flag and the creature's
// sum have to agree.
TEST_F(RagdollBodyTest, GroundContactDependsOnTheOtherCollidersLayer) {
    struct Case {
        const char* layer;
        float originAboveSurface; // where the ground object's origin is, relative to its top surface
        bool grounded;
    };
    // Border: grounded only when the limb is above the border object's origin.
    const std::vector<Case> cases{{"Platform", 0.0F, true}, {"Platform", 3.0F, true}, {"Border", -0.5F, true},
                                  {"Border", 1.0F, false},  {"Default", -0.5F, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + " " + std::to_string(c.originAboveSurface));
        // The object's origin moves while its surface stays put. With the origin at 3 the offset
        // is -3.5, so the box centre lies at -0.5 and its top at 0, as in the other cases. For the
        // Border origin at 1, the limb resting at 0.2 is below it and so not grounded.
        auto& ground = Ground("Ground", c.layer, {0.0F, c.originAboveSurface}, {6.0F, 1.0F});
        ground.SetOffset({0.0F, -c.originAboveSurface - 0.5F});
        GameObject& root = scene().CreateGameObject("Fighter");
        RagdollLimb& limb = Limb("Foot", {0.0F, 0.5F}, &root.transform());
        auto& creature = root.AddComponent<RagdollCreature>();
        RunSeconds(1.0);
        // Half of the 0.4 box above a surface at 0. This proves that the limb has landed in each
        // case, so a false flag comes from the layer or the origin and not from a missed contact.
        EXPECT_NEAR(limb.transform().position().y, 0.2F, 0.05F);
        EXPECT_EQ(limb.isGrounded, c.grounded);
        EXPECT_EQ(creature.isGrounded, c.grounded);
        Runtime::Destroy(root);
        Runtime::Destroy(ground.gameObject());
        engine->RunFrame();
    }
}

// The ground flag is a plain yes or no, not a count of platforms touched. An exit clears it, and
// standing still on another platform does not set it again, because that contact has already
// begun.
TEST_F(RagdollBodyTest, LeavingOnePlatformWhileOnAnotherReadsNotGroundedUntilTheNextBegin) {
    // A covers x from -1 to 0 and B from 0 to 1, both with their top at 0, so the 0.4 wide limb at
    // x = 0 rests on the two at once.
    auto& a = Ground("A", "Platform", {-0.5F, -0.5F}, {1.0F, 1.0F});
    Ground("B", "Platform", {0.5F, -0.5F}, {1.0F, 1.0F});
    GameObject& root = scene().CreateGameObject("Fighter");
    RagdollLimb& limb = Limb("Foot", {0.0F, 0.3F}, &root.transform());
    auto& creature = root.AddComponent<RagdollCreature>();
    RunSeconds(0.5);
    ASSERT_TRUE(creature.isGrounded);

    // Ignoring the pair ends the contact with A without moving the limb, which raises the exit
    // while B goes on carrying it.
    Runtime::Physics2D::IgnoreCollision(limb.collider, Ref<Collider2D>(a), true);
    RunSeconds(0.1);
    EXPECT_FALSE(limb.isGrounded);
    EXPECT_FALSE(creature.isGrounded);
    EXPECT_NEAR(limb.transform().position().y, 0.2F, 0.05F) << "still standing on B";

    // Touching A again is a new begin.
    Runtime::Physics2D::IgnoreCollision(limb.collider, Ref<Collider2D>(a), false);
    RunSeconds(0.2);
    EXPECT_TRUE(limb.isGrounded);
    EXPECT_TRUE(creature.isGrounded);

    // A dead body keeps its last aggregate.
    creature.isDead = true;
    Runtime::Physics2D::IgnoreCollision(limb.collider, Ref<Collider2D>(a), true);
    RunSeconds(0.2);
    EXPECT_FALSE(limb.isGrounded);
    EXPECT_TRUE(creature.isGrounded);
}

// JustAppear has to be set before the first landing. That landing uses up the flag and switches
// off the pair for a second, long enough to drop through the platform; other colliders, such as
// the floor, keep colliding.
TEST_F(RagdollBodyTest, JustAppearIgnoresTheFirstPlatformForOneSecond) {
    auto& platform = Ground("Platform", "Platform", {0.0F, -0.25F}, {6.0F, 0.5F});
    auto& floor = Ground("Floor", "Default", {0.0F, -20.5F}, {6.0F, 1.0F});
    RagdollLimb& limb = Limb("Foot", {0.0F, 1.0F});
    limb.JustAppear(true);

    ASSERT_TRUE(engine->RunUntil([&] { return Ignored(limb, platform); }, 2.0));
    // The second is measured from here, the moment the pair was first seen ignored. The 0.5 s run
    // below is part of it, so about 0.5 s is left for the second wait.
    const double ignoredAt = engine->clock().time;
    EXPECT_FALSE(limb.justAppear);
    RunSeconds(0.5);
    // The platform is 0.5 thick with its top at 0, so a centre below -0.5 has passed its
    // underside.
    EXPECT_LT(limb.transform().position().y, -0.5F) << "falls through the platform";
    EXPECT_TRUE(engine->RunUntil([&] { return !Ignored(limb, platform); }, 1.0));
    EXPECT_NEAR(engine->clock().time - ignoredAt, 1.0, 0.05);
    EXPECT_FALSE(Ignored(limb, floor));
}

// The flag belongs to the first contact, whatever is hit. Landing on the Default bumper uses it up
// without ignoring anything, so the platform met later carries the limb as usual.
TEST_F(RagdollBodyTest, JustAppearIsClearedByAFirstContactWithAnythingElse) {
    auto& bumper = Ground("Bumper", "Default", {0.0F, 0.25F}, {6.0F, 0.5F});
    auto& platform = Ground("Platform", "Platform", {0.0F, -2.25F}, {6.0F, 0.5F});
    RagdollLimb& limb = Limb("Foot", {0.0F, 1.5F});
    limb.JustAppear(true);
    RunSeconds(0.5);
    EXPECT_FALSE(limb.justAppear);
    EXPECT_FALSE(limb.isGrounded);

    // With the bumper gone the limb falls from about 0.7 to its resting height of -1.8, half a box
    // above the platform's top at -2.
    Runtime::Destroy(bumper.gameObject());
    RunSeconds(0.8);
    EXPECT_FALSE(Ignored(limb, platform));
    EXPECT_TRUE(limb.isGrounded);
    EXPECT_NEAR(limb.transform().position().y, -1.8F, 0.05F) << "rests on the platform";
}

// A touching step adds to the stuck time when the overlap is deeper than stuckPenetration. After
// more than a second of that, the pair is ignored for about 0.2 s and then collides again.
TEST_F(RagdollBodyTest, StuckReliefLetsALimbThroughAfterMoreThanASecondInsideACollider) {
    struct Case {
        std::string name;
        bool pinnedInside; // held half sunk into the platform by a joint to the world
        float stuckPenetration;
        bool relieved;
    };
    // Pinned at the height of the surface, the 0.4 limb is sunk by 0.2, well past the limit of
    // 0.03. A resting limb overlaps by less and is left alone, unless the limit is -1, which even
    // a bare touch exceeds.
    const std::vector<Case> cases{
        {"stuck inside", true, 0.03F, true},
        {"resting on top", false, 0.03F, false},
        {"resting, every touching stay counts", false, -1.0F, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& platform = Ground("Platform", "Platform", {0.0F, -0.5F}, {6.0F, 1.0F});
        RagdollLimb& limb = Limb("Foot", {0.0F, c.pinnedInside ? 0.0F : 0.2F});
        limb.stuckPenetration = c.stuckPenetration;
        if (c.pinnedInside) {
            // With no connected body the hinge ties the limb to the world, so contact forces
            // cannot push it out and end the overlap early.
            limb.gameObject().AddComponent<Runtime::HingeJoint2D>();
        }
        // The limb is placed already touching, so the contact starts with the first step and this
        // time stands for its beginning. The 3 s limit below is well beyond the one second needed,
        // so running out of time means that the stays did not count.
        const double touched = engine->clock().time;
        const bool relieved = engine->RunUntil([&] { return Ignored(limb, platform); }, 3.0);
        EXPECT_EQ(relieved, c.relieved);
        if (relieved) {
            const double reliefAt = engine->clock().time;
            EXPECT_GT(reliefAt - touched, 1.0);
            EXPECT_LT(reliefAt - touched, 1.1);
            EXPECT_LT(limb.timeToStuck, 0.05F) << "reset when the relief starts";
            ASSERT_TRUE(engine->RunUntil([&] { return !Ignored(limb, platform); }, 1.0));
            EXPECT_NEAR(engine->clock().time - reliefAt, 0.2, 0.04);
        } else {
            EXPECT_TRUE(limb.isGrounded);
        }
        Runtime::Destroy(limb.gameObject());
        Runtime::Destroy(platform.gameObject());
        engine->RunFrame();
    }
}

// The platform goes away during the 0.2 s relief, while the pair is still waiting to be restored.
// The 0.5 s run passes that moment, and the limb has to come through with nothing left to restore.
TEST_F(RagdollBodyTest, StuckReliefIsNotUndoneForADestroyedCollider) {
    auto& platform = Ground("Platform", "Platform", {0.0F, -0.5F}, {6.0F, 1.0F});
    RagdollLimb& limb = Limb("Foot", {0.0F, 0.0F});
    limb.gameObject().AddComponent<Runtime::HingeJoint2D>();
    Ref<Collider2D> other(platform);
    ASSERT_TRUE(engine->RunUntil([&] { return Ignored(limb, platform); }, 3.0));
    Runtime::Destroy(platform.gameObject());
    RunSeconds(0.5);
    EXPECT_FALSE(other);
    EXPECT_TRUE(limb.Exists());
}

// Adding the creature clears the limb's run-time listeners, keeps its persistent ones and hooks in
// the creature's own forwarders. A listener that must survive on a limb therefore has to be
// persistent or be added after the creature.
TEST_F(RagdollBodyTest, CreatureReRaisesLimbEventsAndDropsOnlyRunTimeListeners) {
    auto& platform = Ground("Platform", "Platform", {0.0F, -0.5F}, {6.0F, 1.0F});
    // The trigger spans heights 0.2 to 0.8 and the resting limb 0 to 0.4. They still overlap at
    // the end of the test, which is why no trigger exit is expected in the list.
    Ground("Hole", "Hole", {0.0F, 0.5F}, {6.0F, 0.6F}).SetIsTrigger(true);
    GameObject& root = scene().CreateGameObject("Fighter");
    RagdollLimb& limb = Limb("Foot", {0.0F, 1.5F}, &root.transform());
    int persistent = 0;
    int stale = 0;
    limb.OnRagdollLimbCollisionEnter2D.AddPersistentListener([&](RagdollLimb&, const Runtime::Collision2D&) { ++persistent; });
    limb.OnRagdollLimbCollisionEnter2D.AddListener([&](RagdollLimb&, const Runtime::Collision2D&) { ++stale; });
    auto& creature = root.AddComponent<RagdollCreature>();

    std::vector<std::string> seen;
    creature.OnRagdollLimbCollisionEnter2D.AddListener([&](RagdollLimb& l, const Runtime::Collision2D& c) {
        seen.push_back("enter " + l.gameObject().name() + " " + c.gameObject().name());
        EXPECT_TRUE(l.isGrounded) << "raised after the ground update";
    });
    creature.OnRagdollLimbCollisionExit2D.AddListener([&](RagdollLimb& l, const Runtime::Collision2D& c) {
        seen.push_back("exit " + l.gameObject().name() + " " + c.gameObject().name());
        EXPECT_FALSE(l.isGrounded);
    });
    creature.OnRagdollLimbTriggerEnter2D.AddListener(
        [&](RagdollLimb& l, Collider2D& c) { seen.push_back("trigger-enter " + l.gameObject().name() + " " + c.gameObject().name()); });
    creature.OnRagdollLimbTriggerExit2D.AddListener(
        [&](RagdollLimb& l, Collider2D& c) { seen.push_back("trigger-exit " + l.gameObject().name() + " " + c.gameObject().name()); });

    RunSeconds(1.0);
    Runtime::Physics2D::IgnoreCollision(limb.collider, Ref<Collider2D>(platform), true);
    RunSeconds(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"trigger-enter Foot Hole", "enter Foot Platform", "exit Foot Platform"}));
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(limb.creature.get(), &creature);

    // Gone with the fighter: the limb's own events lose the forwarders.
    Runtime::Destroy(creature);
    engine->RunFrame();
    EXPECT_EQ(limb.OnRagdollLimbCollisionEnter2D.listenerCount(), 0);
    EXPECT_EQ(limb.OnRagdollLimbCollisionEnter2D.persistentCount(), 1);
}

// A flagged limb wins over any mass, and of several flagged ones the last wins. Without flags a
// limb takes over only if strictly heavier than the best so far, so masses 1, 3, 3 give index 1.
TEST_F(RagdollBodyTest, CentreIsTheLastFlaggedLimbOrTheEarliestHeaviest) {
    struct Case {
        std::string name;
        std::vector<float> masses;
        std::vector<bool> flagged;
        int centre;
    };
    const std::vector<Case> cases{
        {"two flagged: the later", {1, 5, 1}, {true, false, true}, 2},
        {"one flagged beats mass", {1, 5, 1}, {true, false, false}, 0},
        {"equal heaviest: the earlier", {1, 3, 3}, {false, false, false}, 1},
        {"strictly heavier later", {2, 3, 4}, {false, false, false}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = scene().CreateGameObject("Fighter");
        std::vector<RagdollLimb*> limbs;
        for (std::size_t i = 0; i < c.masses.size(); ++i) {
            RagdollLimb& l = Limb("L" + std::to_string(i), {static_cast<float>(i), 10.0F}, &root.transform(), c.masses[i]);
            // Flags and masses must be final before the creature is added, since the centre is
            // chosen then and is read below without a frame in between.
            l.isCenterOfRagdoll = c.flagged[i];
            limbs.push_back(&l);
        }
        auto& creature = root.AddComponent<RagdollCreature>();
        ASSERT_EQ(creature.ragdollLimbs.size(), c.masses.size());
        EXPECT_EQ(creature.centerOfMass.get(), limbs[static_cast<std::size_t>(c.centre)]);
        Runtime::Destroy(root);
        engine->RunFrame();
    }
}

// PlayWalkAnimation sets the four flags from the move, the sit request and the ground state.
// Sitting picks a side by the sign of move.x and clears walking; walking clears sitting and needs
// onGround to be false.
TEST_F(RagdollBodyTest, WalkAnimationFlags) {
    struct Flags {
        bool sitR, sitL, walkR, walkL;
        bool operator==(const Flags&) const = default;
    };
    struct Case {
        std::string name;
        Flags before;
        Vector2 move;
        bool isSit;
        bool onGround;
        Flags after;
    };
    // Each case starts from flags that have to change or to hold. In the latch cases one sit flag
    // is already set, so a move to the other side, such as 0.4 with SitL on, must not swap sides.
    const std::vector<Case> cases{
        {"sit right", {false, false, true, false}, {0.3F, -1.0F}, true, false, {true, false, false, false}},
        {"sit left", {false, false, false, true}, {-0.8F, -0.9F}, true, false, {false, true, false, false}},
        {"sit straight down sets neither", {false, false, false, false}, {0.0F, -1.0F}, true, false, {false, false, false, false}},
        {"sit latch keeps left", {false, true, false, false}, {0.4F, -1.0F}, true, false, {false, true, false, false}},
        {"sit latch keeps right", {true, false, false, false}, {-0.4F, -1.0F}, true, false, {true, false, false, false}},
        {"walk right in the air", {true, false, false, false}, {1.0F, 0.0F}, false, false, {false, false, true, false}},
        {"walk left in the air", {false, false, true, false}, {-1.0F, 0.0F}, false, false, {false, false, false, true}},
        {"at rest vertically no walk", {false, false, true, false}, {1.0F, 0.0F}, false, true, {false, false, false, false}},
    };
    GameObject& root = scene().CreateGameObject("Fighter");
    auto& animator = root.AddComponent<Runtime::Animator>();
    auto& creature = root.AddComponent<RagdollCreature>();
    creature.animator = animator;
    creature.useAnimation = true;
    const auto read = [&] {
        return Flags{animator.GetBool("SitR"), animator.GetBool("SitL"), animator.GetBool("WalkR"), animator.GetBool("WalkL")};
    };
    const auto write = [&](Flags f) {
        animator.SetBool("SitR", f.sitR);
        animator.SetBool("SitL", f.sitL);
        animator.SetBool("WalkR", f.walkR);
        animator.SetBool("WalkL", f.walkL);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.before);
        creature.PlayWalkAnimation(c.move, c.isSit, c.onGround);
        EXPECT_EQ(read(), c.after);
    }
    // Nothing changes while dead or with animation off.
    const Flags held{false, true, false, false};
    // First dead with animation on, then alive with it off, so each guard is tested alone. The
    // move is a walk to the right in the air, which would otherwise clear SitL and set WalkR.
    for (int mode = 0; mode < 2; ++mode) {
        write(held);
        creature.isDead = mode == 0;
        creature.useAnimation = mode != 0 ? false : true;
        creature.PlayWalkAnimation({1.0F, 0.0F}, false, false);
        EXPECT_EQ(read(), held);
    }
}

// Each Started report flips all ragdolls in the scene between limp and stiff. The other phases of
// the same key press must not count, or one press would flip them more than once.
TEST_F(RagdollBodyTest, SwitcherMakesEveryRagdollLimpThenStiffOnStartedOnly) {
    std::vector<RagdollCreature*> creatures;
    std::vector<RagdollLimb*> limbs;
    for (int i = 0; i < 2; ++i) {
        GameObject& root = scene().CreateGameObject("Fighter" + std::to_string(i));
        limbs.push_back(&Limb("A", {static_cast<float>(i), 0.0F}, &root.transform()));
        limbs.push_back(&Limb("B", {static_cast<float>(i), 1.0F}, &root.transform()));
        creatures.push_back(&root.AddComponent<RagdollCreature>());
    }
    auto& switcher = scene().CreateGameObject("Switcher").AddComponent<RagdollCreatures::RagdollSwitcher>();
    const auto report = [](Runtime::InputActionPhase phase) { return Runtime::InputAction::CallbackContext{nullptr, phase, {}}; };
    using Phase = Runtime::InputActionPhase;
    // True when each limb of both fighters has the given state, so a switch that reached just one
    // fighter fails either way.
    const auto all = [&](bool active) {
        for (RagdollLimb* l : limbs) {
            if (l->isMuscleActive != active) {
                return false;
            }
        }
        return true;
    };
    switcher.OnRagdollSwitch(report(Phase::Started));
    EXPECT_TRUE(all(false));
    switcher.OnRagdollSwitch(report(Phase::Canceled));
    switcher.OnRagdollSwitch(report(Phase::Performed));
    EXPECT_TRUE(all(false));
    switcher.OnRagdollSwitch(report(Phase::Started));
    EXPECT_TRUE(all(true));
    EXPECT_FALSE(switcher.switcher);
}

} // namespace
