/*
 * Checks body moves, mass data and joints by comparing simulated bodies with results worked out by
 * hand. A test builds its bodies, queues moves or configures a joint, advances the world with
 * Steps and reads back position, angle or speed. A step lasts 0.02 s, so 50 steps make a second.
 * Most joint tests pin a moving body to a static one and let gravity load the joint. The captured
 * log shows whether bad input and missing bodies are reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "runtime/core/math_util.h"
#include "runtime/physics/circle_collider_2d.h"
#include "runtime/physics/fixed_joint_2d.h"
#include "runtime/physics/hinge_joint_2d.h"
#include "runtime/physics/spring_joint_2d.h"
#include "runtime/physics/wheel_joint_2d.h"
#include "tests/support/physics_fixture.h"

namespace {

using KarvoTest::PhysicsTest;
using Runtime::BoxCollider2D;
using Runtime::CircleCollider2D;
using Runtime::ForceMode2D;
using Runtime::GameObject;
using Runtime::Physics2D;
using Runtime::Rigidbody2D;
using Runtime::RigidbodyType2D;
using Runtime::Vector2;
namespace Mathf = Runtime::Mathf;

// ---- Move-rotation ---------------------------------------------------------------------------

struct TurnCase {
    // Not limited to one turn: 720 is a valid start and its turns are kept.
    float from;
    float to;
    float turn; // the short way, degrees
};

class MoveRotationTest : public PhysicsTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(MoveRotationTest, ReachesTheTargetOnAFreeBodyInOneStep) {
    auto& box = Body<BoxCollider2D>("Limb", {0.0F, 10.0F});
    Rigidbody2D& rb = *box.attachedRigidbody();
    // SetRotation places the body at once, while MoveRotation is a request that the next step
    // carries out.
    rb.SetRotation(GetParam().from);
    rb.MoveRotation(GetParam().to);
    Steps(1);
    // The body's angle runs on past half a turn: 170 plus 20 reads 190, not -170. The transform
    // may give the same direction in another turn, so it is compared wrapped.
    EXPECT_NEAR(rb.rotation(), GetParam().from + GetParam().turn, 1e-3F) << "in one step, the short way round";
    EXPECT_NEAR(Mathf::WrapAngle(box.transform().rotation()), Mathf::WrapAngle(GetParam().to), 1e-3F);
    // A turn of 45 degrees in 0.02 s leaves 2250 degrees per second on this dynamic body. A
    // kinematic body gets its old velocity back instead, as the next test shows.
    EXPECT_NEAR(rb.angularVelocity(), GetParam().turn / kStep, 0.05F) << "the angular velocity stays";
}

// The short way to 359 is one degree backwards, and 720 points the same way as 0, so 30 lies just
// 30 degrees ahead.
INSTANTIATE_TEST_SUITE_P(Turns, MoveRotationTest,
                         ::testing::Values(TurnCase{0.0F, 45.0F, 45.0F}, TurnCase{170.0F, -170.0F, 20.0F},
                                           TurnCase{0.0F, 359.0F, -1.0F}, TurnCase{720.0F, 30.0F, 30.0F},
                                           TurnCase{-80.0F, 0.0F, 80.0F}));

TEST_F(PhysicsTest, MoveRequestsOnAKinematicBodyGiveItsVelocityBack) {
    auto& box = Body<BoxCollider2D>("Platform", {0.0F, 0.0F});
    Rigidbody2D& rb = *box.attachedRigidbody();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    // Both requests are queued before one step, which has to fulfil them together.
    rb.MovePosition({1.0F, 1.5F}); // Box2D moves a body at most 2 m per step
    rb.MoveRotation(60.0F);
    Steps(1);
    EXPECT_NEAR(rb.position().x, 1.0F, 1e-4F);
    EXPECT_NEAR(rb.position().y, 1.5F, 1e-4F);
    EXPECT_NEAR(rb.rotation(), 60.0F, 1e-3F);
    // Covering that distance in one step takes a speed of 50 m/s along x alone. If it were left on
    // the body, the five steps below would carry it far off.
    EXPECT_EQ(rb.velocity(), Vector2::zero());
    EXPECT_EQ(rb.angularVelocity(), 0.0F);
    Steps(5);
    EXPECT_NEAR(rb.position().x, 1.0F, 1e-4F) << "and stays there";
}

TEST_F(PhysicsTest, MovePositionOnADynamicBodyLandsDespiteGravity) {
    auto& box = Body<BoxCollider2D>("Box", {0.0F, 0.0F});
    Rigidbody2D& rb = *box.attachedRigidbody();
    // Without correction, drag of 2 would shorten the move by about 4 percent and gravity would
    // pull it down by 9.81 * 0.02² = 0.004 m. Both are far beyond the tolerance of 1e-4.
    rb.SetDrag(2.0F);
    rb.MovePosition({0.5F, 0.5F});
    Steps(1);
    EXPECT_NEAR(rb.position().x, 0.5F, 1e-4F);
    EXPECT_NEAR(rb.position().y, 0.5F, 1e-4F);
}

// ---- Mass and inertia ------------------------------------------------------------------------

TEST_F(PhysicsTest, InertiaSetThroughTheMassDataSurvivesColliderAndTypeChanges) {
    // No step runs in this test, so the mass data and the effect of an impulse have to show
    // immediately after each call.
    Physics2D::SetGravity({0.0F, 0.0F});
    GameObject& o = scene().CreateGameObject("Limb");
    auto& rb = o.AddComponent<Rigidbody2D>();
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetOffset({1.0F, 0.0F});
    rb.SetMass(3.0F);
    EXPECT_NEAR(rb.centerOfMass().x, 1.0F, 1e-5F) << "the centre of mass sits off the body origin";
    EXPECT_NEAR(rb.inertia(), 3.0F * 2.0F / 12.0F, 1e-5F) << "a 1 m box of 3 kg about its centre";

    // Spin it with an angular impulse: Δω = J / I about the centre of mass.
    auto spinFrom = [&](float impulse) {
        // Starting from rest makes the speed afterwards the gain from this impulse alone. It is
        // converted because the body reports degrees and the formula gives radians.
        rb.SetAngularVelocity(0.0F);
        rb.AddTorque(impulse, ForceMode2D::Impulse);
        return rb.angularVelocity() * Mathf::Deg2Rad;
    };
    // SetInertia works about the centre of mass, while Box2D's mass data holds the value about the
    // body origin, here 2 + 3 * 1² = 5. Mixing the two up would give 1 / 5 = 0.2 rad/s instead of
    // 1 / 2 = 0.5.
    rb.SetInertia(2.0F);
    EXPECT_NEAR(spinFrom(1.0F), 0.5F, 1e-5F);

    o.AddComponent<CircleCollider2D>();
    EXPECT_EQ(rb.inertia(), 2.0F) << "a new fixture resets Box2D's mass data; ours is re-applied";
    EXPECT_NEAR(rb.mass(), 3.0F, 1e-6F);
    EXPECT_NEAR(spinFrom(1.0F), 0.5F, 1e-5F);

    // Box2D drops the mass data of a body that is not dynamic and works it out from the shapes on
    // the way back, so the chosen inertia has to be applied again.
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    rb.SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_NEAR(spinFrom(1.0F), 0.5F, 1e-5F) << "after a type change";

    // A body with fixed rotation has no inverse inertia in Box2D, so the impulse gives exactly
    // zero. Unfreezing recomputes the mass data once more.
    rb.SetFreezeRotation(true);
    EXPECT_EQ(spinFrom(1.0F), 0.0F);
    rb.SetFreezeRotation(false);
    EXPECT_NEAR(spinFrom(1.0F), 0.5F, 1e-5F) << "after freezing and unfreezing";

    rb.SetInertia(0.001F);
    // Exact equality rules out reading the value back from Box2D by subtracting the offset term,
    // which would lose digits in a float. The spin below does go through that sum, hence its wider
    // tolerance.
    EXPECT_EQ(rb.inertia(), 0.001F) << "small values are kept exactly";
    EXPECT_NEAR(spinFrom(0.001F), 1.0F, 1e-3F);

    rb.ResetInertia();
    EXPECT_GT(rb.inertia(), 0.5F) << "back to what both shapes give";
    // A negative inertia must leave a positive one in place and log a warning.
    rb.SetInertia(-1.0F);
    EXPECT_GT(rb.inertia(), 0.0F);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Warning, "inertia"));
}

TEST_F(PhysicsTest, AutoMassFollowsDensity) {
    auto& box = Body<BoxCollider2D>("Crate", {0.0F, 0.0F});
    box.SetSize({2.0F, 1.0F});
    Rigidbody2D& rb = *box.attachedRigidbody();
    EXPECT_NEAR(rb.mass(), 1.0F, 1e-6F) << "the body's own mass by default";
    // Until now neither size nor density counted. From here the mass follows the shape: 2 * 1 m²
    // at density 3 is 6 kg, and the later density change has to update it.
    rb.SetUseAutoMass(true);
    box.SetDensity(3.0F);
    EXPECT_NEAR(rb.mass(), 6.0F, 1e-4F);
}

// ---- Joints -----------------------------------------------------------------------------------

struct HingeCase {
    const char* name;
    bool useLimits;
    // Measured from the starting pose, in which the link points along +x. Hanging straight down is
    // therefore -90, and the lower limit stops it at -30.
    float restAngle;
};

class HingeTest : public PhysicsTest, public ::testing::WithParamInterface<HingeCase> {};

TEST_P(HingeTest, APendulumHangsOrStopsAtItsLimit) {
    auto& anchor = Body<BoxCollider2D>("Anchor", {0.0F, 0.0F});
    anchor.attachedRigidbody()->SetBodyType(RigidbodyType2D::Static);
    auto& link = Body<BoxCollider2D>("Link", {0.5F, 0.0F});
    link.SetSize({1.0F, 0.1F});
    auto& hinge = link.gameObject().AddComponent<Runtime::HingeJoint2D>();
    hinge.SetConnectedBody(anchor.attachedRigidbody());
    // The link's left end, which lies at 0.5 - 0.5 = 0, on the anchor body's origin.
    hinge.SetAnchor({-0.5F, 0.0F});
    hinge.SetUseLimits(GetParam().useLimits);
    hinge.SetLimits({30.0F, -30.0F}); // reversed on purpose: swapped, not asserted
    // Without drag the pendulum would still be swinging when the angle is read after 8 s.
    link.attachedRigidbody()->SetAngularDrag(2.0F);
    link.attachedRigidbody()->SetDrag(2.0F);

    Steps(400);
    EXPECT_TRUE(hinge.created());
    EXPECT_NEAR(hinge.jointAngle(), GetParam().restAngle, 1.5F);
    EXPECT_NEAR(hinge.connectedAnchor().x, 0.0F, 1e-4F) << "auto-configured from the anchor";
    // Works the pin out again from the link's own pose, so a joint that drifted apart shows up
    // even if its angle is right.
    const Vector2 pin = link.transform().TransformPoint({-0.5F, 0.0F});
    EXPECT_NEAR(pin.magnitude(), 0.0F, 0.02F) << "the pin stays on the anchor";
}

INSTANTIATE_TEST_SUITE_P(Limits, HingeTest,
                         ::testing::Values(HingeCase{"Free", false, -90.0F}, HingeCase{"Limited", true, -30.0F}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, HingeMotorDrivesTheRelativeSpeed) {
    Physics2D::SetGravity({0.0F, 0.0F});
    auto& link = Body<BoxCollider2D>("Link", {0.0F, 0.0F});
    // No connected body is set, so the motor turns the link against the world.
    auto& hinge = link.gameObject().AddComponent<Runtime::HingeJoint2D>();
    hinge.SetUseMotor(true);
    hinge.SetMotor({90.0F, 1000.0F});
    Steps(50);
    EXPECT_NEAR(hinge.jointSpeed(), 90.0F, 0.5F);
    // 50 steps of 1.8 degrees would make 90. The factor leaves out one step: 49 * 1.8 = 88.2.
    EXPECT_NEAR(link.transform().rotation(), 90.0F * 0.98F, 2.0F);
}

struct WheelCase {
    const char* name;
    float frequency;
    // Room for the sag under gravity. At 2 Hz the spring gives way by 9.81 / (2π * 2)² = 0.062 m;
    // at frequency 0 the axis is locked and may barely move.
    float maxSlide;
};

class WheelTest : public PhysicsTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, MotorSpinsTheWheelOnItsSuspension) {
    auto& hand = Body<BoxCollider2D>("Hand", {0.0F, 0.0F});
    hand.attachedRigidbody()->SetBodyType(RigidbodyType2D::Static);
    auto& wheel = Body<CircleCollider2D>("Weapon", {0.0F, 0.0F});
    auto& joint = wheel.gameObject().AddComponent<Runtime::WheelJoint2D>();
    joint.SetConnectedBody(hand.attachedRigidbody());
    // The 90 stands the suspension axis upright, so the wheel's weight loads it fully.
    joint.SetSuspension({0.7F, GetParam().frequency, 90.0F});
    Steps(10);
    EXPECT_NEAR(joint.jointSpeed(), 0.0F, 1.0F);

    joint.SetMotor({180.0F, 1000.0F});
    joint.SetUseMotor(true);
    // The difference below only works because the rotation counts on past half a turn without
    // wrapping.
    const float before = wheel.transform().rotation();
    Steps(100);
    EXPECT_NEAR(joint.jointSpeed(), 180.0F, 1.0F);
    EXPECT_NEAR(wheel.attachedRigidbody()->angularVelocity(), 180.0F, 1.0F);
    EXPECT_GT(wheel.transform().rotation() - before, 300.0F) << "about 360 degrees in two seconds";
    EXPECT_LT(std::fabs(joint.jointTranslation()), GetParam().maxSlide) << "the axis holds under gravity";

    joint.SetUseMotor(false);
    // Switching the motor off does not brake the wheel, so drag has to slow it. At 5 over 100
    // steps the speed falls to a tiny fraction of 180.
    wheel.attachedRigidbody()->SetAngularDrag(5.0F);
    Steps(100);
    EXPECT_LT(std::fabs(joint.jointSpeed()), 10.0F);
}

INSTANTIATE_TEST_SUITE_P(Suspension, WheelTest,
                         ::testing::Values(WheelCase{"Sprung", 2.0F, 0.1F}, WheelCase{"Locked", 0.0F, 0.01F}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TieCase {
    const char* name;
    // Adds the joint to the hanging body and returns it as the base type, so the test can connect
    // every kind in the same way.
    std::function<Runtime::Joint2D&(GameObject&)> add;
    float expectedDistance; // from the anchor body's origin to the hanging body's origin
};

class JointTieTest : public PhysicsTest, public ::testing::WithParamInterface<TieCase> {};

TEST_P(JointTieTest, KeepsTheHangingBodyAtItsDistance) {
    auto& anchor = Body<BoxCollider2D>("Anchor", {0.0F, 0.0F});
    anchor.attachedRigidbody()->SetBodyType(RigidbodyType2D::Static);
    anchor.SetSize({0.2F, 0.2F});
    auto& weight = Body<BoxCollider2D>("Weight", {1.0F, 0.0F});
    weight.SetSize({0.2F, 0.2F});
    Runtime::Joint2D& joint = GetParam().add(weight.gameObject());
    joint.SetConnectedBody(anchor.attachedRigidbody());
    Steps(150);
    // Only the distance is compared, because a hinged weight has no drag and may still be swinging
    // after 3 s.
    EXPECT_NEAR(weight.transform().position().magnitude(), GetParam().expectedDistance, 0.03F);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, JointTieTest,
    ::testing::Values(TieCase{"Hinge",
                              [](GameObject& o) -> Runtime::Joint2D& {
                                  auto& j = o.AddComponent<Runtime::HingeJoint2D>();
                                  // The weight starts at x = 1, so this puts the pin on the
                                  // anchor's origin and makes the swing radius 1.
                                  j.SetAnchor({-1.0F, 0.0F});
                                  return j;
                              },
                              1.0F},
                      TieCase{"Fixed", [](GameObject& o) -> Runtime::Joint2D& { return o.AddComponent<Runtime::FixedJoint2D>(); }, 1.0F},
                      TieCase{"RigidSpring",
                              [](GameObject& o) -> Runtime::Joint2D& {
                                  auto& j = o.AddComponent<Runtime::SpringJoint2D>();
                                  // Frequency 0 makes the spring a rigid link, so no stretch is
                                  // expected.
                                  j.SetFrequency(0.0F);
                                  return j;
                              },
                              1.0F},
                      TieCase{"SoftSpring",
                              [](GameObject& o) -> Runtime::Joint2D& {
                                  auto& j = o.AddComponent<Runtime::SpringJoint2D>();
                                  // The mass cancels out of the stretch, which leaves 9.81 / (2π *
                                  // 3)² = 0.028 m.
                                  j.SetFrequency(3.0F);
                                  // A ratio of 1 is critical damping, so the stretch settles
                                  // without bouncing.
                                  j.SetDampingRatio(1.0F);
                                  return j;
                              },
                              // Stretched by m·g/k with k = m·(2π·3)², hanging straight down.
                              1.0F + 9.81F / (4.0F * Mathf::PI * Mathf::PI * 9.0F)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AFixedJointHoldsTheAngleToo) {
    auto& anchor = Body<BoxCollider2D>("Anchor", {0.0F, 0.0F});
    anchor.attachedRigidbody()->SetBodyType(RigidbodyType2D::Static);
    auto& arm = Body<BoxCollider2D>("Arm", {1.0F, 0.0F});
    // Turned before the joint exists, since the joint holds whatever relative angle it finds when
    // it is made.
    arm.transform().SetRotation(20.0F);
    auto& joint = arm.gameObject().AddComponent<Runtime::FixedJoint2D>();
    joint.SetConnectedBody(anchor.attachedRigidbody());
    Steps(100);
    EXPECT_NEAR(arm.transform().rotation(), 20.0F, 1.0F);
    EXPECT_NEAR(arm.transform().position().x, 1.0F, 0.02F);
}

TEST_F(PhysicsTest, AJointWaitsForItsConnectedBodyAndOutlivesIt) {
    auto& anchor = Body<BoxCollider2D>("Anchor", {0.0F, 0.0F});
    anchor.attachedRigidbody()->SetBodyType(RigidbodyType2D::Static);
    // Switched off before the joint is added, so the joint meets a connected body that is already
    // disabled.
    anchor.gameObject().SetActive(false);
    auto& link = Body<BoxCollider2D>("Link", {1.0F, 0.0F});
    auto& hinge = link.gameObject().AddComponent<Runtime::HingeJoint2D>();
    hinge.SetAnchor({-1.0F, 0.0F});
    hinge.SetConnectedBody(anchor.attachedRigidbody());
    Steps(1);
    EXPECT_TRUE(hinge.created()) << "an inactive object still has its body, disabled";

    // The frame lets the destruction take effect. The joint then has to notice that its body is
    // gone and hold the same pin against the world.
    Runtime::Destroy(anchor.gameObject());
    engine->RunFrame();
    Steps(2);
    EXPECT_FALSE(hinge.connectedBody());
    EXPECT_TRUE(hinge.created()) << "tied to the world where the pin was";
    // Two more seconds under gravity: a joint that only claimed to exist would let the link fall
    // away from the origin.
    Steps(100);
    EXPECT_NEAR(link.transform().TransformPoint({-1.0F, 0.0F}).magnitude(), 0.0F, 0.03F);

    // Body and joint go together here. Box2D frees a body's joints along with the body, so the
    // component must cope with either one going first.
    Runtime::Destroy(link.gameObject());
    engine->RunFrame();
    Steps(2);
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Error).empty());
}

TEST_F(PhysicsTest, AJointWithoutARigidbodyWarnsOnce) {
    GameObject& o = scene().CreateGameObject("Loose");
    o.AddComponent<Runtime::HingeJoint2D>();
    // Several steps, so a warning repeated on each attempt would raise the count above one. The
    // count takes in every warning logged, whatever it came from.
    Steps(5);
    EXPECT_EQ(log.Lines(Runtime::LogLevel::Warning).size(), 1U);
}

} // namespace
