/*
 * Drives complete ragdoll fighters through the engine and checks what the controller does to limb
 * velocities, gravity scales, animator flags and life. A test builds a fighter, sets its stick or
 * limb velocities, runs frames and then reads the bodies. Where exact numbers matter it reads a
 * probe that samples inside the step, because joints and contacts change the velocities again
 * before the frame ends. The engine runs one fixed step per frame, so loops over frames are also
 * measures of time. Tests that loop over cases destroy the fighter or rebuild the engine between
 * passes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/prefabs/fighter.h"
#include "game/controller/force_boot.h"
#include "game/controller/ragdoll_controller.h"
#include "game/entities/health.h"
#include "game/entities/ragdoll.h"
#include "game/entities/stun_effect.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/animation/animator.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

using Engine::Entities::FactionType;
using Engine::Entities::WeaponType;
using Karvo::Content::FighterParts;
using Karvo::Controller::RagdollController;
using RagdollCreatures::RagdollLimb;
using Runtime::GameObject;
using Runtime::Rigidbody2D;
using Runtime::Vector2;

/// Velocities right after the controller's physics work of a step (it runs after the controller).
struct StepProbe : Runtime::Component {
    // References that test false once their body is destroyed.
    std::vector<Runtime::Ref<Rigidbody2D>> bodies;
    // Parallel to bodies and refilled on each step, so it holds the latest step only. A destroyed
    // body is recorded as zero, which keeps the indices aligned.
    std::vector<Vector2> seen;
    void FixedUpdate() override {
        seen.clear();
        for (const auto& b : bodies) {
            seen.push_back(b ? b->velocity() : Vector2{});
        }
    }
};

/// A CPU fighter's controller, as the enemy steering is.
struct CpuController : RagdollController {
protected:
    // Makes the controller jump with jumpForceCpu instead of the player's force.
    bool IsCpuController() const override { return true; }
};

class LocomotionTest : public KarvoTest::EngineTest {
protected:
    LocomotionTest() {
        // Layer settings are static and could carry over from an earlier test, so they are reset
        // before any object is created.
        Runtime::PhysicsLayers::Reset();
        // One fixed step per frame.
        engine->SetTargetFrameRate(50);
    }

    /// A long flat "Platform" with its top at y = 0.
    void Ground(float top = 0.0F, float x0 = -200.0F, float x1 = 200.0F) {
        GameObject& g = engine->scenes().activeScene().CreateGameObject("Ground");
        g.layer = Runtime::PhysicsLayers::NameToLayer("Platform");
        // The box is 1 high, so its centre lies half a unit below the top: top 4 from x -3 to 3
        // gives a centre of (0, 3.5) and a width of 6.
        g.transform().SetPosition({(x0 + x1) * 0.5F, top - 0.5F});
        g.AddComponent<Runtime::BoxCollider2D>().SetSize({x1 - x0, 1.0F});
    }

    // Takes the position of the feet and places the root FighterRootHeight() above it. For a CPU
    // fighter the callback swaps in the CpuController while the body is being built.
    FighterParts Fighter(Vector2 feet, bool cpu = false) {
        Karvo::Content::AddLocomotion add;
        if (cpu) {
            add = [](GameObject& root) -> RagdollController& { return root.AddComponent<CpuController>(); };
        }
        FighterParts f = Karvo::Content::BuildFighter(nullptr, {feet.x, feet.y + Karvo::Content::FighterRootHeight()},
                                                      FactionType::Enemy, Runtime::Color::white(), add);
        // The second argument is the health: the fade test passes 30 and a hit of 40 kills.
        f.ragdoll->SetWeapon(WeaponType::Boxer, 100.0F);
        // Counts deaths of every fighter the test builds, so a test that loops resets died itself.
        f.ragdoll->OnDie = [this] { ++died; };
        return f;
    }

    /// A fighter standing at rest on the ground.
    FighterParts Standing(bool cpu = false) {
        // Lays the ground itself, so callers must not add their own under the fighter.
        Ground();
        FighterParts f = Fighter({0.0F, 0.0F}, cpu);
        // Settled, and before the feet's first stuck relief (after 1 s of resting contact).
        RunSeconds(0.6);
        EXPECT_TRUE(f.body.creature->isGrounded);
        return f;
    }

    // The centre of mass is itself one of the ragdoll's limbs, so loops over ragdollLimbs meet
    // this body again.
    static Rigidbody2D& Centre(const FighterParts& f) { return *f.body.creature->centerOfMass->rigidbody; }

    // Gives all limbs the same velocity, so the joints start the step with no relative speed to
    // correct.
    static void SetAllVelocities(const FighterParts& f, Vector2 v) {
        for (const auto& limb : f.body.creature->ragdollLimbs) {
            limb->rigidbody->SetVelocity(v);
        }
    }

    /// Probes every limb (centre first) after the controller's step.
    StepProbe& Probe(const FighterParts& f) {
        // Components on the root run in the order they were added, so adding the probe last makes
        // it see the controller's finished work.
        auto& probe = f.body.root->AddComponent<StepProbe>();
        // Slot 0 is the centre and slot i is limb i - 1, which puts the centre in the list twice.
        probe.bodies.emplace_back(&Centre(f));
        for (const auto& limb : f.body.creature->ragdollLimbs) {
            probe.bodies.emplace_back(limb->rigidbody.get());
        }
        return probe;
    }

    void Step() { engine->RunFrame(); }

    int died = 0;
};

// ---- Walking and jumping ---------------------------------------------------------------

TEST_F(LocomotionTest, GroundedFeetLoseThisShareOfTheirVerticalSpeedEachStepAndNothingElseDoes) {
    FighterParts f = Standing();
    StepProbe& probe = Probe(f);
    // 3.4 is chosen for a round result: 3.4 × 15 / 34 = 1.5.
    SetAllVelocities(f, {0.0F, 3.4F});
    Step();
    // Critically damped smoothing over one step: 15/34 of the vertical speed is left.
    for (std::size_t i = 1; i < probe.bodies.size(); ++i) {
        // Slot 0 holds the extra entry for the centre, so limb numbers lag one behind the probe's
        // slots.
        const RagdollLimb& limb = *f.body.creature->ragdollLimbs[i - 1];
        SCOPED_TRACE(limb.gameObject().name());
        // Only limbs that detect the ground are damped; all others must keep the full 3.4.
        EXPECT_NEAR(probe.seen[i].y, limb.isActiveGroundDetection ? 1.5F : 3.4F, 1e-4F);
    }
}

TEST_F(LocomotionTest, InTheAirFallingAndRisingLimbsTakeTheirOwnGravityAndOnlyARiseRelaxesTheHip) {
    // 40 units up with no ground laid, so the fighter stays airborne throughout.
    FighterParts f = Fighter({0.0F, 40.0F});
    f.controller->jumpGravityScale = 1.5F;
    f.controller->fallGravityScale = 3.0F;
    Step();
    ASSERT_FALSE(f.body.creature->isGrounded);
    // The order of the rows matters: at a speed of 0 the scale is not written, so the last row
    // expects the 1.5 left by the rising row before it.
    struct Case {
        float vy;
        float gravity;
        bool hipMuscle;
    };
    // At exactly 0 the gravity scale stays as the last step left it (here the fall's).
    for (const Case c : {Case{-2.0F, 3.0F, true}, Case{2.0F, 1.5F, false}, Case{0.0F, 1.5F, true}}) {
        SCOPED_TRACE(c.vy);
        SetAllVelocities(f, {0.0F, c.vy});
        Step();
        for (const auto& limb : f.body.creature->ragdollLimbs) {
            EXPECT_FLOAT_EQ(limb->rigidbody->gravityScale(), c.gravity) << limb->gameObject().name();
        }
        EXPECT_EQ(f.body.hip->isMuscleActive, c.hipMuscle) << "the hip straightens the torso unless the centre rises";
    }
}

TEST_F(LocomotionTest, DownAndLeftSitsTheFighterFacingLeft) {
    FighterParts f = Standing();
    const Runtime::Animator& animator = *f.body.creature->animator;
    // x = -1 alone would start a walk, so the downward half of the stick has to win.
    f.controller->moveVector = {-1.0F, -1.0F};
    Step();
    EXPECT_TRUE(animator.GetBool("SitL"));
    EXPECT_FALSE(animator.GetBool("SitR"));
    EXPECT_FALSE(animator.GetBool("WalkL")) << "sitting, not walking";
    f.controller->moveVector = {0.0F, 0.0F};
    Step();
    EXPECT_FALSE(animator.GetBool("SitL")) << "letting go stands it up";
}

TEST_F(LocomotionTest, WalkingRightReachesTheTargetSpeed) {
    FighterParts f = Standing();
    f.controller->moveVector = {1.0F, 0.0F};
    const Rigidbody2D& centre = Centre(f);
    const float x0 = centre.position().x;
    float fastest = 0.0F;
    float fastestGrounded = 0.0F;
    for (int i = 0; i < 100; ++i) {
        // Read before the step, because this is the state the controller starts from when it picks
        // its target speed and gravity; the step may change it.
        const bool grounded = f.body.creature->isGrounded;
        Step();
        fastest = std::max(fastest, centre.velocity().x);
        if (grounded) {
            fastestGrounded = std::max(fastestGrounded, centre.velocity().x);
            for (const auto& limb : f.body.creature->ragdollLimbs) {
                EXPECT_FLOAT_EQ(limb->rigidbody->gravityScale(), 0.5F) << "grounded limbs use groundGravityScale";
            }
        }
    }
    // The rest of the body drags the centre back within the step, so it peaks a little short.
    EXPECT_GT(fastestGrounded, 0.95F * 18.0F) << "on the ground the centre is pulled to movementSpeed";
    // The half unit of slack allows for joints and contacts pushing the centre slightly past its
    // target.
    EXPECT_LE(fastest, 18.0F + 0.5F) << "never pulled beyond it";
    // From a standstill, and a foot stays down through the stride: close to the ground speed.
    const float mean = (centre.position().x - x0) / 2.0F;
    // The loop lasts 2 s, so these bounds mean a distance between 26 and 36 units.
    EXPECT_GT(mean, 13.0F);
    EXPECT_LT(mean, 18.0F);
}

TEST_F(LocomotionTest, WalkingHoldsTheTargetSpeedOnFlatGround) {
    for (const float direction : {1.0F, -1.0F}) {
        SCOPED_TRACE(direction);
        FighterParts f = Standing();
        f.controller->moveVector = {direction, 0.0F};
        const Rigidbody2D& centre = Centre(f);
        RunSeconds(0.5); // run-up
        // Measured from here, so the acceleration from standstill does not lower the mean.
        const float x0 = centre.position().x;
        float fastest = 0.0F;
        int airborne = 0;
        constexpr int kSteps = 150; // 3 s at one step per frame
        for (int i = 0; i < kSteps; ++i) {
            Step();
            // Multiplying by the direction makes leftward speed positive: -17.5 × -1 = 17.5, so
            // one set of bounds serves both passes.
            fastest = std::max(fastest, direction * centre.velocity().x);
            airborne += f.body.creature->isGrounded ? 0 : 1;
        }
        // One step off the ground pulls toward jumpMovementSpeed (8): the stride must keep a foot down.
        const float mean = direction * (centre.position().x - x0) / 3.0F;
        // Over 3 s this asks for at least 45 units.
        EXPECT_GE(mean, 15.0F) << "steps counted off the ground: " << airborne << " of " << kSteps;
        EXPECT_GE(fastest, 0.95F * 18.0F);
        EXPECT_LE(fastest, 18.0F + 0.5F) << "never pulled beyond movementSpeed";
        // Starts above any real height, so the first limb replaces it; afterwards it holds the
        // lowest underside of the body.
        float lowest = 1e9F;
        for (const auto& limb : f.body.creature->ragdollLimbs) {
            const float bottom = limb->collider->bounds().min().y;
            EXPECT_GT(bottom, -0.25F) << limb->gameObject().name() << " has not sunk into the ground";
            lowest = std::min(lowest, bottom);
        }
        EXPECT_LT(lowest, 0.1F) << "a foot on the ground";
        EXPECT_LT(std::fabs(f.body.body->GetRigidRotation()), 45.0F) << "still on its feet";
        f.controller->moveVector = {};
        // Destruction takes effect at the end of a frame, so the extra step clears this fighter
        // before the next pass builds one in the same place.
        Runtime::Destroy(*f.body.root);
        Step();
    }
}

TEST_F(LocomotionTest, AHeldJumpRepeatsOnlyWhileGrounded) {
    FighterParts f = Standing();
    Rigidbody2D& centre = Centre(f);
    // Spread over the jointed body, the impulse gives every limb about 200 / total mass.
    float mass = 0.0F;
    for (const auto& limb : f.body.creature->ragdollLimbs) {
        mass += limb->rigidbody->mass();
    }
    // This is the speed gained by the end of a step, once the joints have shared out the impulse;
    // right after the controller's work the centre alone carries it.
    const float impulseSpeed = 200.0F / mass;
    f.controller->moveVector = {0.0F, 1.0F};
    int jumps = 0;
    bool sawAir = false;
    float highest = centre.position().y;
    for (int i = 0; i < 250; ++i) {
        // Both values are taken before the step, so a gain can be tied to the ground state in
        // which the jump was decided.
        const bool groundedBefore = f.body.creature->isGrounded;
        const float vyBefore = centre.velocity().y;
        Step();
        const float gain = centre.velocity().y - vyBefore;
        // Half the expected gain is the threshold: a jump shared imperfectly between the limbs
        // still counts, while small changes in speed do not.
        if (gain > 0.5F * impulseSpeed) {
            ++jumps;
            EXPECT_TRUE(groundedBefore) << "a jump at step " << i << " while in the air";
        }
        if (!f.body.creature->isGrounded) {
            sawAir = true;
            for (const auto& limb : f.body.creature->ragdollLimbs) {
                const float scale = limb->rigidbody->gravityScale();
                // Exact comparison works because these values are assigned, not computed, and both
                // are exact in binary. 0.5 is allowed since a limb keeps its ground scale until a
                // step handles it in the air.
                EXPECT_TRUE(scale == 2.0F || scale == 0.5F) << "air scales are jump/fall 2 (or the last ground one)";
            }
        }
        highest = std::max(highest, centre.position().y);
    }
    EXPECT_TRUE(sawAir);
    EXPECT_GE(jumps, 2) << "holding the stick up jumps again after landing";
    EXPECT_GT(highest, 3.0F) << "a jump lifts the fighter well off the ground";
}

// ---- One controller step, a table of inputs -------------------------------------------

struct StepCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores
    // and must be unique.
    const char* name;
    Vector2 stick;
    Vector2 before;    // every limb's velocity before the step
    bool hit;          // in the hit state
    bool cpu;
    // With a target of 18, a speed of 2 becomes 2 + 16 × 0.5 = 10. When turning from 3 toward -18
    // the speed is zeroed first, giving 0 - 18 × 0.5 = -9; without that reset it would be -7.5.
    float expectCentreVx;
    bool expectJump;   // centre vy = jump impulse / mass, other limbs vy = 0
    bool expectReset;  // other limbs' vx = 0 (direction switch)
};

class LocomotionStepTest : public LocomotionTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(LocomotionStepTest, ControllerStep) {
    const StepCase& c = GetParam();
    FighterParts f = Standing(c.cpu);
    if (c.cpu) {
        // Differs from the player's 200, so using the wrong force would fail the jump check.
        f.controller->jumpForceCpu = 120.0F;
    }
    if (c.hit) {
        f.ragdoll->HitMe(0.0F);
        ASSERT_TRUE(f.ragdoll->IsHitted());
    }
    StepProbe& probe = Probe(f);
    Step(); // the probe starts
    // Set after the warm-up step, so these are exactly the velocities the controller finds.
    SetAllVelocities(f, c.before);
    f.controller->moveVector = c.stick;
    Step();
    ASSERT_EQ(probe.seen.size(), probe.bodies.size());
    const Vector2 centre = probe.seen[0];
    EXPECT_NEAR(centre.x, c.expectCentreVx, 1e-4F);
    const float jump = c.cpu ? 120.0F : 200.0F;
    if (c.expectJump) {
        // At the moment of the probe the whole impulse is still in the centre, so only its own
        // mass counts, not that of the body.
        EXPECT_NEAR(centre.y, jump / Centre(f).mass(), 1e-3F);
    } else {
        EXPECT_NEAR(centre.y, c.before.y, 1e-4F);
    }
    for (std::size_t i = 1; i < probe.seen.size(); ++i) {
        // The centre turns up again among the limbs and has already been checked with its own
        // rules.
        if (probe.bodies[i] == probe.bodies[0]) {
            continue;
        }
        const Vector2 v = probe.seen[i];
        // In a jump the other limbs take the centre's horizontal speed and lose their vertical
        // speed. On a direction switch they stop at 0 while the centre already moves the new way.
        EXPECT_NEAR(v.x, c.expectJump ? centre.x : (c.expectReset ? 0.0F : c.before.x), 1e-4F) << "limb " << i;
        EXPECT_NEAR(v.y, c.expectJump ? 0.0F : c.before.y, 1e-4F) << "limb " << i;
    }
}

// The pull: vx + (t − vx) × k with k = 0.02 × 25 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LocomotionStepTest,
    ::testing::Values(
        StepCase{"DeadZoneNoPull", {0.4F, 0.0F}, {3.0F, 0.0F}, false, false, 3.0F, false, false},
        StepCase{"DeadZoneJumpWithoutPull", {0.4F, 0.6F}, {3.0F, 0.0F}, false, false, 3.0F, true, false},
        StepCase{"PullTowardTarget", {1.0F, 0.0F}, {2.0F, 0.0F}, false, false, 10.0F, false, false},
        StepCase{"DirectionSwitchResets", {-1.0F, 0.0F}, {3.0F, 0.0F}, false, false, -9.0F, false, true},
        StepCase{"HitStateBlocksPull", {1.0F, 0.0F}, {3.0F, 0.0F}, true, false, 3.0F, false, false},
        StepCase{"HitStateStillJumps", {-1.0F, 1.0F}, {3.0F, 0.0F}, true, false, 3.0F, true, false},
        StepCase{"CpuJumpsWithItsOwnForce", {0.0F, 1.0F}, {0.0F, 0.0F}, false, true, 0.0F, true, false}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST_F(LocomotionTest, ForceBootTakesOverWalkingAndJumping) {
    FighterParts f = Standing();
    // The ball's boot, given two free boots out of the way, weightless so only the impulses move them.
    auto& boot = *f.ragdoll->weaponList[static_cast<std::size_t>(WeaponType::Soccer) - 1]->GetComponent<ForceBoot>();
    // Drops the boots the fighter came with, so the impulses reach only the two free bodies added
    // below.
    boot.boots.clear();
    std::vector<Rigidbody2D*> boots;
    for (int i = 0; i < 2; ++i) {
        GameObject& o = engine->scenes().activeScene().CreateGameObject("Boot");
        // The boots sit at x = 50 and 55, clear of the fighter and of each other, so no contact
        // disturbs their speed.
        o.transform().SetPosition({50.0F + 5.0F * static_cast<float>(i), 50.0F});
        auto& rb = o.AddComponent<Rigidbody2D>();
        // The checks multiply speed by this mass to get the impulse back: 2.25 × 2 = 4.5.
        rb.SetMass(2.0F);
        rb.SetGravityScale(0.0F);
        o.AddComponent<Runtime::BoxCollider2D>();
        boot.boots.emplace_back(&rb);
        boots.push_back(&rb);
    }
    // Choosing the weapon is what connects its boot to the controller, as the next line confirms.
    f.ragdoll->SetWeapon(WeaponType::Soccer, 100.0F);
    ASSERT_EQ(f.controller->forceBoot.get(), &boot);

    // The impulse expected on each boot: 4.5 along the stick's x, plus 50 upward when the stick is
    // also up.
    struct Case {
        Vector2 stick;
        Vector2 bootImpulse;
    };
    for (const Case& c : {Case{{1.0F, 0.0F}, {4.5F, 0.0F}}, Case{{1.0F, 1.0F}, {4.5F, 50.0F}}}) {
        StepProbe& probe = Probe(f);
        for (Rigidbody2D* b : boots) {
            // Appended after the limbs, so the boots are always the last two slots of the probe.
            probe.bodies.emplace_back(b);
            b->SetVelocity({});
        }
        Step();
        SetAllVelocities(f, {1.0F, 0.0F});
        for (Rigidbody2D* b : boots) {
            // Cleared again after the warm-up step, so the speed read later comes from one step's
            // impulse alone.
            b->SetVelocity({});
        }
        f.controller->moveVector = c.stick;
        Step();
        EXPECT_NEAR(probe.seen[0].x, 1.0F, 1e-4F) << "no pull on the centre";
        EXPECT_NEAR(probe.seen[0].y, 0.0F, 1e-4F) << "no jump of the centre";
        for (std::size_t i = probe.seen.size() - boots.size(); i < probe.seen.size(); ++i) {
            EXPECT_NEAR(probe.seen[i].x * 2.0F, c.bootImpulse.x, 1e-3F);
            EXPECT_NEAR(probe.seen[i].y * 2.0F, c.bootImpulse.y, 1e-3F);
        }
        // Releasing the stick and waiting a second lets the fighter settle, and the old probe is
        // gone before the next row adds its own.
        f.controller->moveVector = {};
        Runtime::Destroy(probe);
        RunSeconds(1.0);
    }
    // Its own action kicks the boots against the mover's up.
    GameObject& mover = engine->scenes().activeScene().CreateGameObject("Mover");
    // The mover is not rotated, so its up is +y and a kick against it is negative.
    boot.mover = &mover;
    for (Rigidbody2D* b : boots) {
        b->SetVelocity({});
    }
    f.controller->OnFire();
    for (Rigidbody2D* b : boots) {
        // No frame has run since OnFire(), so the impulse must have been applied at once: -30 × 2
        // = -60.
        EXPECT_NEAR(b->velocity().y * 2.0F, -60.0F, 1e-3F);
    }
}

// ---- Death ------------------------------------------------------------------------------

TEST_F(LocomotionTest, FallingBelowTheBottomMarkerKillsAtOnceWithoutFade) {
    // The two depths lie on either side of the limit of 10 units below the marker.
    for (const float depth : {10.5F, 9.5F}) {
        SCOPED_TRACE(depth);
        FighterParts f = Standing();
        Runtime::Ref<GameObject> root(f.body.root);
        GameObject& marker = engine->scenes().activeScene().CreateGameObject("BottomLocation");
        // The marker is placed above the centre instead of letting the fighter fall: a centre at
        // height h with the marker at h + 10.5 counts as 10.5 below it.
        marker.transform().SetPosition({0.0F, f.body.creature->centerOfMass->transform().position().y + depth});
        f.controller->SetBottomLocation(&marker);
        // The counter is shared by both passes, so each one starts from zero.
        died = 0;
        Step();
        if (depth > 10.0F) {
            EXPECT_EQ(died, 1) << "OnDie at once";
            EXPECT_FALSE(root) << "destroyed at the end of the frame";
        } else {
            RunSeconds(1.0);
            EXPECT_EQ(died, 0);
            ASSERT_TRUE(root);
            EXPECT_TRUE(f.ragdoll->IsAlive());
            // In the surviving case the fighter must be removed by hand; the step at the end of
            // the pass completes it.
            Runtime::Destroy(*root);
        }
        Runtime::Destroy(marker);
        Step();
    }
}

TEST_F(LocomotionTest, HealthRunningOutFadesTwoSecondsThenRaisesOnDie) {
    FighterParts f = Standing();
    f.ragdoll->SetWeapon(WeaponType::Boxer, 30.0F);
    Runtime::Ref<GameObject> root(f.body.root);
    // Refers into the fighter and is invalid once the fade has destroyed it, which is why the last
    // checks use only died and root.
    RagdollCreatures::RagdollCreature& body = *f.body.creature;
    // 40 is more than the 30 health, so this one hit kills.
    body.onTakenDamage(40.0F);
    EXPECT_FALSE(f.ragdoll->IsAlive());
    EXPECT_TRUE(body.isDead);
    for (const auto& limb : body.ragdollLimbs) {
        EXPECT_FALSE(limb->isMuscleActive);
        EXPECT_FLOAT_EQ(limb->sprite()->alpha(), 0.5F) << "every limb fades";
    }
    RunSeconds(1.0);
    // Hits during the fade do nothing: no damage, no second death.
    const float taken = f.health->takenDamage();
    body.onTakenDamage(10.0F);
    EXPECT_EQ(f.health->takenDamage(), taken);
    // Brings the fade to 1.9 s, just short of its 2 s; the next wait takes it to 2.1 s, so the two
    // checks enclose the moment of death.
    RunSeconds(0.9);
    EXPECT_EQ(died, 0) << "not before the fade of 2 s has ended";
    EXPECT_TRUE(root);
    RunSeconds(0.2);
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(root);
}

TEST_F(LocomotionTest, AHitWhileImmortalStillStuns) {
    FighterParts f = Standing();
    f.ragdoll->SetImmortal();
    f.body.creature->onTakenDamage(20.0F);
    EXPECT_EQ(f.health->takenDamage(), 0.0F);
    EXPECT_TRUE(f.ragdoll->IsHitted());
    // Stops the test here when there is no stun effect, since the next line dereferences it.
    ASSERT_NE(f.ragdoll->stun(), nullptr);
    EXPECT_TRUE(f.ragdoll->stun()->isStun());
    EXPECT_TRUE(f.ragdoll->IsAlive());
}

// ---- Spawning and holes -----------------------------------------------------------------

TEST_F(LocomotionTest, ASpawnedEnemyWithJustAppearPassesTheFirstPlatform) {
    for (const bool justAppear : {true, false}) {
        SCOPED_TRACE(justAppear);
        Runtime::PhysicsLayers::Reset();
        // The old loop is destroyed before the new one is built; assigning directly would leave
        // both alive for a moment. It also removes everything the previous pass created.
        engine.reset();
        engine = std::make_unique<Runtime::GameLoop>();
        // The frame rate belongs to the loop, so each new one has to be told again.
        engine->SetTargetFrameRate(50);
        Ground(0.0F);
        Ground(4.0F, -3.0F, 3.0F);
        // Starts 2 units above the ledge and 6 above the ground, with the ledge directly below.
        FighterParts f = Fighter({0.0F, 6.0F});
        if (justAppear) {
            // Set before the first frame, so it already applies when the fighter reaches the
            // ledge.
            f.ragdoll->SetjustAppear();
        }
        RunSeconds(2.5);
        // The lower leg stands in for the feet: the ledge is at 4 and the ground at 0, so the
        // bounds of 3 and 2 tell the two apart.
        const float feet = f.body.lowerLegL->transform().position().y;
        if (justAppear) {
            EXPECT_LT(feet, 2.0F) << "fell through the ledge onto the ground";
        } else {
            EXPECT_GT(feet, 3.0F) << "stands on the ledge";
        }
    }
}

TEST_F(LocomotionTest, AHoleTriggerBouncesTheCentreUp) {
    // Both passes use the same trigger and the same fall, so the layer alone decides the outcome.
    for (const char* layer : {"Hole", "Default"}) {
        SCOPED_TRACE(layer);
        Runtime::PhysicsLayers::Reset();
        engine.reset();
        engine = std::make_unique<Runtime::GameLoop>();
        engine->SetTargetFrameRate(50);
        FighterParts f = Fighter({0.0F, 0.0F});
        GameObject& hole = engine->scenes().activeScene().CreateGameObject("Hole");
        hole.layer = Runtime::PhysicsLayers::NameToLayer(layer);
        // No ground is laid, so the fighter drops from 0 into the trigger, whose top is at -5.5.
        hole.transform().SetPosition({0.0F, -6.0F});
        auto& trigger = hole.AddComponent<Runtime::BoxCollider2D>();
        trigger.SetSize({6.0F, 1.0F});
        trigger.SetIsTrigger(true);
        // What the centre moves at right after the controller's handler ran.
        std::vector<Vector2> atEnter;
        // Runs for each limb that enters, so the first entry belongs to the first contact. It
        // captures locals of this pass, so no frame may run after the pass ends.
        f.body.creature->OnRagdollLimbTriggerEnter2D.AddListener(
            [&](RagdollLimb&, Runtime::Collider2D&) { atEnter.push_back(Centre(f).velocity()); });
        RunSeconds(2.0);
        ASSERT_FALSE(atEnter.empty()) << "the fighter fell into the trigger";
        if (std::string(layer) == "Hole") {
            EXPECT_NEAR(atEnter.front().x, 0.0F, 1e-4F);
            // The centre was falling, yet its speed is exactly impulse over mass: the old velocity
            // is cleared first, not added to.
            EXPECT_NEAR(atEnter.front().y, 200.0F / Centre(f).mass(), 1e-3F);
        } else {
            EXPECT_LT(atEnter.front().y, 0.0F) << "only a Hole bounces";
        }
    }
}

} // namespace
