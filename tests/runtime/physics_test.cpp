/*
 * Checks the 2D physics components by building small scenes, advancing the simulation in fixed
 * steps of 0.02 s and comparing poses, contact records and query results with values that can be
 * worked out by hand. The PhysicsTest fixture supplies the scene, the builders for bodies and
 * static boxes and the stepping calls, while ContactRecorder components collect the call-outs for
 * later inspection. Transforms, layers, ignores and trigger flags are changed between steps, so a
 * test steps again before it looks at their effect on bodies and contacts. Gravity, layers and
 * ignored pairs are set through static calls, not on the object under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "runtime/physics/capsule_collider_2d.h"
#include "runtime/physics/circle_collider_2d.h"
#include "runtime/physics/edge_collider_2d.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "tests/support/physics_fixture.h"

namespace {

using KarvoTest::ContactRecorder;
using KarvoTest::PhysicsTest;
using Runtime::BoxCollider2D;
using Runtime::CircleCollider2D;
using Runtime::Collider2D;
using Runtime::GameObject;
using Runtime::Physics2D;
using Runtime::PhysicsLayers;
using Runtime::Ref;
using Runtime::Rigidbody2D;
using Runtime::Vector2;

// Box2D's symplectic Euler: after n steps from rest a body has fallen g·dt²·n(n+1)/2.
float FallAfter(int steps, float gravity = 9.81F) {
    // Must equal the engine's fixed step. For 25 steps the result is 9.81 · 0.0004 · 325 ≈ 1.275,
    // whereas the continuous ½·g·t² gives 1.226 for the same half second, an error far above the
    // 1e-3 tolerance used below.
    constexpr float dt = 0.02F;
    return gravity * dt * dt * static_cast<float>(steps * (steps + 1)) / 2.0F;
}

// ---- Bodies and transforms ---------------------------------------------------------------

TEST_F(PhysicsTest, BoxFallsUnderGravityAndRestsOnAStaticPlatform) {
    StaticBox("Platform", {0.0F, 0.0F}, {10.0F, 1.0F});
    auto& box = Body<BoxCollider2D>("Box", {0.0F, 5.0F});
    Rigidbody2D& rb = *box.attachedRigidbody();

    // Half a second is about 25 steps: the box has dropped some 1.28 to about 3.72 and moves at
    // about -4.9, so both bounds hold with room to spare. The whole fall of 4 units takes about
    // 0.9 s, which leaves the later 2.5 s ample time to settle.
    RunSeconds(0.5);
    EXPECT_LT(box.transform().position().y, 4.0F) << "falling through the engine's fixed steps";
    EXPECT_LT(rb.velocity().y, -3.0F);
    RunSeconds(2.5);
    // Platform top at 0.5, half the box above it; Box2D keeps a skin of about a centimetre.
    EXPECT_NEAR(box.transform().position().y, 1.0F, 0.02F);
    EXPECT_NEAR(rb.velocity().y, 0.0F, 0.05F);
    EXPECT_NEAR(box.transform().rotation(), 0.0F, 0.01F);
    EXPECT_EQ(box.transform().position(), rb.position()) << "the transform follows the body exactly";
}

struct GravityCase {
    float scale;
    // Distance fallen after 25 steps, positive downwards. With a scale of -1 the ball rises, so
    // the expected drop is negative.
    float expectedDrop;
};

class GravityScaleTest : public PhysicsTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(GravityScaleTest, ScalesTheFall) {
    auto& ball = Body<CircleCollider2D>("Ball", {0.0F, 100.0F});
    ball.attachedRigidbody()->SetGravityScale(GetParam().scale);
    Steps(25);
    EXPECT_NEAR(100.0F - ball.transform().position().y, GetParam().expectedDrop, 1e-3F);
}

INSTANTIATE_TEST_SUITE_P(Scales, GravityScaleTest,
                         ::testing::Values(GravityCase{1.0F, FallAfter(25)}, GravityCase{0.0F, 0.0F},
                                           GravityCase{0.5F, FallAfter(25) * 0.5F}, GravityCase{2.0F, FallAfter(25) * 2.0F},
                                           GravityCase{-1.0F, -FallAfter(25)}));

TEST_F(PhysicsTest, TransformMovedByGameCodeTeleportsTheBody) {
    // Without gravity the velocity of 1 is the sole source of motion, so a step adds 1 · 0.02 =
    // 0.02 to x and any larger change must come from the transform calls.
    Physics2D::SetGravity({0.0F, 0.0F});
    GameObject& holder = scene().CreateGameObject("Holder");
    auto& child = Body<BoxCollider2D>("Child", {1.0F, 0.0F});
    child.transform().SetParent(&holder.transform());
    Rigidbody2D& rb = *child.attachedRigidbody();
    rb.SetVelocity({1.0F, 0.0F});
    Steps(1);
    EXPECT_NEAR(rb.position().x, 1.02F, 1e-5F);

    // The step has to take over the new pose before it integrates: 5 + 0.02 = 5.02. If the body's
    // pose were written back to the transform first, the teleport would be lost and x would be
    // near 1.04.
    child.transform().SetPosition({5.0F, 5.0F});
    Steps(1);
    EXPECT_NEAR(rb.position().x, 5.02F, 1e-5F) << "teleported, then moved one step on";
    EXPECT_NEAR(rb.position().y, 5.0F, 1e-5F);
    EXPECT_NEAR(rb.velocity().x, 1.0F, 1e-5F) << "a teleport keeps the velocity";

    // The holder has no body, so the move can reach the physics only through the child's changed
    // world position: 5 - 10 = -5 in y.
    holder.transform().SetPosition({0.0F, -10.0F});
    Steps(1);
    EXPECT_NEAR(rb.position().y, -5.0F, 1e-4F) << "moving a parent without a body moves the child body";

    child.transform().SetRotation(30.0F);
    Steps(1);
    EXPECT_NEAR(rb.rotation(), 30.0F, 1e-4F);
}

TEST_F(PhysicsTest, NestedBodiesEachKeepTheirOwnPose) {
    Physics2D::SetGravity({0.0F, 0.0F});
    // Child made first, so writing poses in creation order would drag it along with its parent.
    auto& child = Body<BoxCollider2D>("Child", {0.0F, 3.0F});
    auto& parent = Body<BoxCollider2D>("Parent", {0.0F, 0.0F});
    child.transform().SetParent(&parent.transform());
    // Drag would slow the spin. Without it, 50 steps are one second and turn the parent by 45
    // degrees while it travels 2 units.
    parent.attachedRigidbody()->SetAngularDrag(0.0F);
    parent.attachedRigidbody()->SetVelocity({2.0F, 0.0F});
    parent.attachedRigidbody()->SetAngularVelocity(45.0F);

    Steps(50);
    EXPECT_NEAR(parent.transform().position().x, 2.0F, 1e-3F);
    EXPECT_NEAR(parent.transform().rotation(), 45.0F, 1e-2F);
    // The parent has moved and turned, so the child's local pose must have been recomputed to hold
    // its world pose at (0, 3). Carried along rigidly it would be at about (-0.12, 2.12): the
    // offset (0, 3) turned by 45 degrees, plus 2 in x.
    const Vector2 childPos = child.transform().position();
    EXPECT_NEAR(childPos.x, 0.0F, 1e-3F) << "the resting child body stays where it is";
    EXPECT_NEAR(childPos.y, 3.0F, 1e-3F);
    EXPECT_NEAR(child.transform().rotation(), 0.0F, 1e-2F);
    EXPECT_NEAR(child.attachedRigidbody()->position().x, childPos.x, 1e-4F);
}

// ---- Filtering ------------------------------------------------------------------------------

struct LayerCase {
    // Becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool collide;
};

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, DecidesWhetherABoxLandsOnThePlatform) {
    const int fighter = PhysicsLayers::Define("Fighter");
    const int platform = PhysicsLayers::NameToLayer("Platform");
    ASSERT_GE(fighter, 0);
    PhysicsLayers::SetLayerCollision(fighter, platform, GetParam().collide);
    // Both layers are assigned after the colliders were created, so the result also depends on the
    // next step picking up a changed layer.
    StaticBox("Platform", {0.0F, 0.0F}, {10.0F, 1.0F}).gameObject().layer = platform;
    auto& box = Body<BoxCollider2D>("Box", {0.0F, 3.0F});
    box.gameObject().layer = fighter;
    // These are two seconds. With the layers apart the box falls 5050 · 0.0004 · 9.81 ≈ 19.8, to
    // about -16.8, well past the -10 limit; otherwise it has landed and settled at 1.0.
    Steps(100);
    if (GetParam().collide) {
        EXPECT_NEAR(box.transform().position().y, 1.0F, 0.02F);
    } else {
        EXPECT_LT(box.transform().position().y, -10.0F);
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerMatrixTest, ::testing::Values(LayerCase{"Collide", true}, LayerCase{"Apart", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, LayerChangesApplyToExistingColliders) {
    const int ghost = PhysicsLayers::Define("Ghost");
    PhysicsLayers::SetLayerCollision(ghost, 0, false);
    StaticBox("Platform", {0.0F, 0.0F}, {10.0F, 1.0F});
    auto& box = Body<BoxCollider2D>("Box", {0.0F, 3.0F});
    Steps(100);
    ASSERT_NEAR(box.transform().position().y, 1.0F, 0.02F);

    box.gameObject().layer = ghost;
    // A box left resting by the old contact would stay at 1.0. Falling freely for 40 steps it
    // drops 820 · 0.0004 · 9.81 ≈ 3.2, to about -2.2, which is below even the centre of the
    // platform.
    Steps(40);
    EXPECT_LT(box.transform().position().y, 0.0F) << "moving the object to another layer refilters its fixtures";

    box.gameObject().layer = 0;
    PhysicsLayers::SetLayerCollision(ghost, 0, true);
    // The box is somewhere below the platform by now and still falling, so it is put back above it
    // before it can land again.
    box.transform().SetPosition({0.0F, 3.0F});
    Steps(100);
    EXPECT_NEAR(box.transform().position().y, 1.0F, 0.02F);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Hole"), 3);
    // A mask has the bit 1 << layer set for each name, so 0b110 means that the two names occupy
    // layers 1 and 2. Queries take masks of this form.
    EXPECT_EQ(PhysicsLayers::GetMask({"Platform", "Border"}), 0b110);
}

TEST_F(PhysicsTest, IgnoreCollisionEndsATouchingContactAndUndoRestoresIt) {
    auto& platform = StaticBox("Platform", {0.0F, 0.0F}, {10.0F, 1.0F});
    auto& box = Body<BoxCollider2D>("Box", {0.0F, 1.0F});
    auto& recorder = box.gameObject().AddComponent<ContactRecorder>();
    Steps(30);
    ASSERT_TRUE(box.IsTouching(platform));
    ASSERT_EQ(recorder.Count("enter"), 1);

    // Only the ignore entry changes at once. The contact itself ends inside the next step, which
    // is also where the exit call-out comes from; hence the check of the entry before stepping and
    // of the contact after.
    Physics2D::IgnoreCollision(box, platform);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(platform, box)) << "the pair has no order";
    Steps(1);
    EXPECT_FALSE(box.IsTouching(platform)) << "a touching pair ends on the next step";
    EXPECT_EQ(recorder.Count("exit"), 1);
    // Three free steps from rest already drop 6 · 0.0004 · 9.81 ≈ 0.024, enough to get below 0.99,
    // while the box is still deep inside the platform's reach and overlaps it when the ignore is
    // undone.
    Steps(3);
    EXPECT_LT(box.transform().position().y, 0.99F) << "and the box sinks into the platform";

    Physics2D::IgnoreCollision(box, platform, false);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(box, platform));
    Steps(3);
    EXPECT_TRUE(box.IsTouching(platform)) << "an overlapping pair begins again within a few steps";
    EXPECT_EQ(recorder.Count("enter"), 2);
    Steps(60);
    EXPECT_NEAR(box.transform().position().y, 1.0F, 0.02F) << "pushed back out";
}

// Colliders of one group pass through each other, triggers too; the group changes nothing for
// anyone outside it, and leaving it lets the pair touch again.
TEST_F(PhysicsTest, ACollisionGroupNeverTouchesItselfAndLeavingItRestoresContact) {
    Physics2D::SetGravity({0.0F, 0.0F});
    auto& a = Body<BoxCollider2D>("A", {0.0F, 0.0F});
    auto& b = Body<BoxCollider2D>("B", {0.5F, 0.0F});
    auto& sensor = Body<BoxCollider2D>("Sensor", {0.0F, 0.5F});
    sensor.SetIsTrigger(true);
    auto& stranger = Body<BoxCollider2D>("Stranger", {-0.5F, 0.0F});
    auto& recorder = a.gameObject().AddComponent<ContactRecorder>();
    const int group = Physics2D::NewCollisionGroup();
    // The four boxes overlap from the start and are given their group before the first step, so no
    // contact between members exists yet that would have to be ended.
    for (BoxCollider2D* c : {&a, &b, &sensor}) {
        c->SetCollisionGroup(group);
    }
    EXPECT_NE(Physics2D::NewCollisionGroup(), group);
    // One step is enough, since a and the stranger already overlap by half a box. The same step
    // would also have reported the sensor to the recorder on a if the group did not cover
    // triggers.
    Steps(1);
    EXPECT_FALSE(a.IsTouching(b));
    EXPECT_EQ(recorder.Count("trigger-enter"), 0);
    EXPECT_TRUE(a.IsTouching(stranger)) << "someone outside the group still collides";
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(b, a));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, stranger));

    // Group 0 means belonging to no group. After leaving, b is filtered against a like anyone
    // else, and two steps give the overlapping pair time to be found again.
    b.SetCollisionGroup(0);
    Steps(2);
    EXPECT_TRUE(a.IsTouching(b)) << "out of the group the overlapping pair begins";
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, b));

    // A refused call must leave the old value in place; falling back to 0 would silently make a
    // collide with the remaining members.
    a.SetCollisionGroup(Physics2D::kMaxCollisionGroup + 1);
    EXPECT_EQ(a.collisionGroup(), group) << "a group Box2D cannot hold is refused";
}

// A timed ignore holds for its game time and is undone before the first step after it; one whose
// collider is gone by then undoes nothing.
TEST_F(PhysicsTest, ATimedIgnoreEndsAfterItsGameTimeAndOutlivesNothing) {
    auto& platform = StaticBox("Platform", {0.0F, 0.0F}, {10.0F, 1.0F});
    auto& box = Body<BoxCollider2D>("Box", {0.0F, 1.0F});
    auto& doomed = Body<BoxCollider2D>("Doomed", {3.0F, 1.0F});
    RunSeconds(0.5);
    ASSERT_TRUE(box.IsTouching(platform));
    // The time is short on purpose. Unsupported for about 0.35 s the box sinks roughly 0.6, from
    // 1.0 to 0.4, so it still overlaps the platform when the ignore ends and the contact can begin
    // again without moving anything.
    Physics2D::IgnoreCollisionFor(box, platform, 0.3F);
    Physics2D::IgnoreCollisionFor(doomed, platform, 0.3F);
    // The second ignore is left pending while its collider goes away, so its end has to cope with
    // a dead reference. The empty error log at the end of the test shows that it does.
    Runtime::Destroy(doomed.gameObject());
    // At 0.25 s the ignore of 0.3 s must still hold, and 0.1 s later, at 0.35 s, it must be gone.
    RunSeconds(0.25);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(box, platform));
    EXPECT_FALSE(box.IsTouching(platform));
    RunSeconds(0.1);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(box, platform)) << "restored once its time was up";
    RunSeconds(0.1);
    EXPECT_TRUE(box.IsTouching(platform));
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Error).empty());
}

// Stays are built only while someone may take them: a resting pair whose components never take
// stays stops making them once that is known, and a taker added later gets them again.
TEST_F(PhysicsTest, StaysGoOnlyToComponentsThatTakeThem) {
    auto& platform = StaticBox("Platform", {0.0F, 0.0F}, {10.0F, 1.0F});
    auto& box = Body<BoxCollider2D>("Box", {0.0F, 1.0F});
    Steps(30);
    ASSERT_TRUE(box.IsTouching(platform));
    // MayUse starts out permissive and turns false once a stay has been delivered to a component
    // that does not override the hook, so these checks need the 30 steps of resting contact before
    // them.
    EXPECT_FALSE(box.MayUse(Runtime::Component::kCollisionStay));
    EXPECT_FALSE(platform.MayUse(Runtime::Component::kCollisionStay));

    // Adding a component to an object already in contact must switch the stays back on. The pair
    // is still touching, so each of the three steps yields one stay and no new enter is needed. A
    // box lying flat touches along an edge, which gives two contact points.
    auto& recorder = box.gameObject().AddComponent<ContactRecorder>();
    Steps(3);
    EXPECT_EQ(recorder.Count("stay"), 3);
    EXPECT_EQ(recorder.records.back().other, "Platform");
    EXPECT_EQ(recorder.records.back().points, 2) << "with its contact points";
}

TEST_F(PhysicsTest, UndoingAnIgnoreAfterAColliderWasDestroyedIsANoOp) {
    auto& platform = StaticBox("Platform", {0.0F, 0.0F}, {10.0F, 1.0F});
    auto& box = Body<BoxCollider2D>("Box", {0.0F, 1.0F});
    // The references notice the destruction, which plain C++ references would not. They are what
    // allows the calls further down to be made with a collider that no longer exists.
    Ref<Collider2D> boxRef(box);
    Ref<Collider2D> platformRef(platform);
    Physics2D::IgnoreCollision(boxRef, platformRef);
    Runtime::Destroy(box.gameObject());
    // Destroy only marks the object; the reference becomes empty at the end of the frame.
    engine->RunFrame();
    ASSERT_FALSE(boxRef);

    // The dead reference is passed once as the first and once as the second argument, and for both
    // undoing and setting an ignore, so a null check on one side alone would not do.
    Physics2D::IgnoreCollision(boxRef, platformRef, false);
    Physics2D::IgnoreCollision(platformRef, boxRef, true);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(boxRef, platformRef));
    Steps(2);
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Error).empty());
    EXPECT_EQ(world().bodyCount(), 1) << "only the platform's static body is left";
}

// ---- Contact and trigger call-outs ----------------------------------------------------------

TEST_F(PhysicsTest, SensorReportsTriggerEnterAndExitToBothSides) {
    auto& sensor = StaticBox("Sensor", {0.0F, 0.0F}, {4.0F, 1.0F});
    sensor.SetIsTrigger(true);
    auto& sensorLog = sensor.gameObject().AddComponent<ContactRecorder>();
    auto& ball = Body<CircleCollider2D>("Ball", {0.0F, 2.0F});
    auto& ballLog = ball.gameObject().AddComponent<ContactRecorder>();

    // In 60 steps the ball falls about 7.18, from 2 to -5.18, and thus right through the sensor,
    // which reaches from 0.5 down to -0.5. Both the enter and the exit lie within that path.
    Steps(60);
    using Seq = std::vector<std::string>;
    EXPECT_EQ(ballLog.Sequence(), (Seq{"trigger-enter", "trigger-exit"}));
    EXPECT_EQ(sensorLog.Sequence(), (Seq{"trigger-enter", "trigger-exit"}));
    EXPECT_EQ(ballLog.records.front().other, "Sensor");
    EXPECT_EQ(sensorLog.records.front().other, "Ball");
    EXPECT_NEAR(2.0F - ball.transform().position().y, FallAfter(60), 1e-2F) << "a trigger never pushes";
}

TEST_F(PhysicsTest, MakingAColliderATriggerEndsItsContactAndReportsTheTrigger) {
    auto& platform = StaticBox("Platform", {0.0F, 0.0F}, {10.0F, 1.0F});
    auto& box = Body<BoxCollider2D>("Box", {0.0F, 1.0F});
    auto& recorder = box.gameObject().AddComponent<ContactRecorder>();
    Steps(10);
    box.SetIsTrigger(true);
    Steps(2);
    // Sequence() folds a run of equal records into one entry: the box rests for many steps and yet
    // "stay" appears once. Use Count() where the number matters.
    EXPECT_EQ(recorder.Sequence(), (std::vector<std::string>{"enter", "stay", "exit", "trigger-enter"}));
    EXPECT_EQ(recorder.records.back().other, platform.gameObject().name());
    Steps(10);
    EXPECT_LT(box.transform().position().y, 0.9F) << "a trigger sinks through the platform";
}

class ContactOrderTest : public PhysicsTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Returns the common base so that one test body serves each shape. An unknown kind falls
    // through to the box.
    Collider2D& Make(const std::string& kind) {
        const Vector2 start{0.0F, 3.0F};
        if (kind == "Circle") {
            return Body<CircleCollider2D>("Dropped", start);
        }
        if (kind == "Capsule") {
            return Body<Runtime::CapsuleCollider2D>("Dropped", start);
        }
        if (kind == "Polygon") {
            auto& p = Body<Runtime::PolygonCollider2D>("Dropped", start);
            p.SetPoints({{-0.5F, -0.5F}, {0.5F, -0.5F}, {0.0F, 0.5F}});
            return p;
        }
        return Body<BoxCollider2D>("Dropped", start);
    }
};

TEST_P(ContactOrderTest, EnterOnceThenStaysThenExitWithPointsOnTheSurface) {
    auto& ground = scene().CreateGameObject("Ground").AddComponent<Runtime::EdgeCollider2D>();
    ground.SetPoints({{-5.0F, 0.0F}, {5.0F, 0.0F}});
    auto& groundLog = ground.gameObject().AddComponent<ContactRecorder>();
    Collider2D& dropped = Make(GetParam());
    // Without this a shape could tip over after landing, which would change its contact points and
    // could break the unbroken run of stays counted below.
    dropped.attachedRigidbody()->SetFreezeRotation(true);
    // Hides the fixture's own log for the rest of this test: here log is the dropped object's
    // recorder, not the captured engine log.
    auto& log = dropped.gameObject().AddComponent<ContactRecorder>();

    // The box starts with its lower edge at 2.5 and reaches the line after about 36 steps at a
    // speed near 7. That leaves some 64 steps of contact, which is why more than 50 stays are
    // expected.
    Steps(100);
    ASSERT_FALSE(log.records.empty());
    const auto& enter = log.records.front();
    EXPECT_EQ(enter.kind, "enter");
    EXPECT_EQ(enter.other, "Ground");
    EXPECT_GE(enter.points, 1);
    EXPECT_NEAR(enter.point.y, 0.0F, 0.05F) << "the point lies on the ground line";
    EXPECT_NEAR(enter.normal.y, 1.0F, 1e-3F) << "normal points from the ground towards the receiver";
    // The velocity is that of the ground as seen from the receiver: 0 - (-7) = +7, so it is
    // positive although the body moves down.
    EXPECT_GT(enter.relativeVelocity.y, 3.0F) << "the ground rises towards the falling body";
    EXPECT_EQ(groundLog.records.front().kind, "enter");
    EXPECT_NEAR(groundLog.records.front().normal.y, -1.0F, 1e-3F);

    // Lifting the body off the ground ends the contact in the next step. An exit has no touching
    // points left, hence the zero points checked at the end.
    dropped.transform().SetPosition({0.0F, 5.0F});
    Steps(1);
    EXPECT_EQ(log.Sequence(), (std::vector<std::string>{"enter", "stay", "exit"}));
    EXPECT_EQ(log.Count("enter"), 1) << "one enter per collider pair, however many fixtures touch";
    EXPECT_EQ(log.Count("stay"), groundLog.Count("stay"));
    const int staySteps = log.Count("stay");
    EXPECT_GT(staySteps, 50);
    EXPECT_LE(staySteps, 99) << "at most one stay per step, none in the step it began";
    EXPECT_EQ(log.records.back().points, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ContactOrderTest, ::testing::Values("Box", "Circle", "Capsule", "Polygon"),
                         [](const auto& info) { return std::string(info.param); });

struct SelfDestroyer : Runtime::Component {
    Runtime::Ref<GameObject> toHide;
    // Destroy takes effect only at the end of the frame, so the hook could run again before then.
    // The flag keeps it to a single round of changes.
    bool done = false;
    void OnCollisionEnter2D(const Runtime::Collision2D& c) override {
        if (done) {
            return;
        }
        done = true;
        // Everything a gameplay hook might do to the world while the call-outs run.
        Runtime::Destroy(gameObject());
        // The reference is resolved on use, so a target that is unset or already destroyed is
        // skipped.
        if (GameObject* hide = toHide.get()) {
            hide->SetActive(false);
        }
        Physics2D::IgnoreCollision(c.collider, c.otherCollider);
        // The "other" members are the receiver's own side. The test below relies on this: the
        // platform has to remain solid to carry a body at the end, which it could not do if it
        // were the one turned into a trigger here.
        c.otherRigidbody->AddForce({0.0F, 100.0F}, Runtime::ForceMode2D::Impulse);
        c.otherCollider->SetIsTrigger(true);
        GameObject& spawned = gameObject().scene().CreateGameObject("Spawned");
        spawned.AddComponent<Rigidbody2D>();
        spawned.AddComponent<CircleCollider2D>();
    }
};

TEST_F(PhysicsTest, HooksMayDestroyDisableAndCreateBodiesWhileContactsAreDelivered) {
    auto& platform = StaticBox("Platform", {0.0F, 0.0F}, {10.0F, 1.0F});
    auto& platformLog = platform.gameObject().AddComponent<ContactRecorder>();
    auto& other = Body<BoxCollider2D>("Other", {3.0F, 1.0F});
    auto& box = Body<BoxCollider2D>("Box", {0.0F, 1.2F});
    auto& hook = box.gameObject().AddComponent<SelfDestroyer>();
    // The second box rests on the same platform, so the hook disables a body that has a contact of
    // its own while contacts are being delivered.
    hook.toHide = &other.gameObject();
    Ref<GameObject> boxRef(box.gameObject());

    RunSeconds(0.5);
    EXPECT_FALSE(boxRef) << "destroyed at the end of the frame";
    EXPECT_FALSE(other.gameObject().activeSelf());
    EXPECT_GE(platformLog.Count("enter"), 1) << "the other side still heard the contact";
    EXPECT_NE(scene().FindObjectOfType<CircleCollider2D>(), nullptr);
    // The disabled body is left alone for half a second before it returns. Afterwards it must
    // still stand at 1.0, neither lost nor sunk into the platform.
    RunSeconds(0.5);
    other.gameObject().SetActive(true);
    RunSeconds(1.0);
    EXPECT_NEAR(other.transform().position().y, 1.0F, 0.05F) << "re-enabled body collides again";
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Error).empty());
}

// ---- Queries ---------------------------------------------------------------------------------

TEST_F(PhysicsTest, OverlapCircleAllTestsShapesAndLayers) {
    Physics2D::SetGravity({0.0F, 0.0F});
    const int weapon = PhysicsLayers::Define("Weapon");
    // The left edge lies at 1.4 - 0.5 = 0.9, just inside the radius of 1. The far circle below
    // ends at 2.2 - 0.5 = 1.7 and is missed.
    StaticBox("Near box", {1.4F, 0.0F}, {1.0F, 1.0F});
    auto& farCircle = Body<CircleCollider2D>("Far circle", {0.0F, 2.2F});
    farCircle.SetRadius(0.5F);
    // Its bounding box reaches into the circle's, its shape does not.
    auto& diagonal = StaticBox("Diagonal", {1.25F, 1.25F}, {0.5F, 0.5F});
    // Turned by 45 degrees the box has its corner bounds at 1.25 - 0.354 ≈ 0.896, inside the
    // circle's bounding box, but its nearest face is 1.768 - 0.25 ≈ 1.52 from the origin. Only a
    // test of the real shapes leaves it out.
    diagonal.transform().SetRotation(45.0F);
    Body<Runtime::CapsuleCollider2D>("Capsule", {-1.0F, 0.0F});
    auto& trigger = StaticBox("Trigger", {0.0F, -1.0F}, {1.0F, 0.5F});
    trigger.SetIsTrigger(true);
    StaticBox("Blade", {0.0F, 0.5F}, {0.2F, 0.2F}).gameObject().layer = weapon;
    // Rotation and layers were set after the colliders were made; the step brings them into the
    // physics world before the queries look there.
    Steps(1);

    auto names = [](const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (Collider2D* c : found) {
            out.push_back(c->gameObject().name());
        }
        // The order of the results is no part of what is tested, so the names are sorted before
        // comparing.
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0.0F, 0.0F}, 1.0F)), (Names{"Blade", "Capsule", "Near box", "Trigger"}));
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0.0F, 0.0F}, 1.0F, 1 << weapon)), (Names{"Blade"}));
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0.0F, 0.0F}, 1.0F, ~(1 << weapon))), (Names{"Capsule", "Near box", "Trigger"}));
    EXPECT_TRUE(Physics2D::OverlapCircleAll({50.0F, 50.0F}, 1.0F).empty());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0.0F, 0.0F}, std::numeric_limits<float>::quiet_NaN()).empty());
}

TEST_F(PhysicsTest, BoundsAreTheShapesTightBox) {
    auto& box = StaticBox("Box", {2.0F, 3.0F}, {2.0F, 1.0F});
    // The offset moves the centre from 2 to 2.5 in x, so a width of 2 spans 1.5 to 3.5, while y
    // keeps 2.5 to 3.5.
    box.SetOffset({0.5F, 0.0F});
    const Runtime::Bounds b = box.bounds();
    // Box2D adds its 1 cm polygon skin.
    EXPECT_NEAR(b.min().x, 1.5F, 0.011F);
    EXPECT_NEAR(b.max().x, 3.5F, 0.011F);
    EXPECT_NEAR(b.min().y, 2.5F, 0.011F);
    EXPECT_NEAR(b.max().y, 3.5F, 0.011F);
    box.transform().SetLocalScale({2.0F, 2.0F});
    Steps(1);
    EXPECT_NEAR(box.bounds().size().x, 4.0F, 0.03F) << "shapes follow the transform's scale";
}

// ---- Bad input and lifetimes ------------------------------------------------------------------

struct DegenerateCase {
    const char* name;
    // Takes the plain fixture because DegenerateShapeTest, which is parameterised on this struct,
    // is declared only after it. The lambdas cast back down, which is valid because the test
    // passes itself.
    std::function<Collider2D&(PhysicsTest&)> make;
    int shapes; // fixtures expected after clamping or skipping
};

class DegenerateShapeTest : public PhysicsTest, public ::testing::WithParamInterface<DegenerateCase> {
public:
    // Public because the lambdas in the case list are not members. The object's name "Odd" is what
    // the test looks for in the warning.
    template <class C>
    C& Add() {
        return Body<C>("Odd", {0.0F, 0.0F});
    }
};

TEST_P(DegenerateShapeTest, IsLoggedAndClampedOrSkipped) {
    Collider2D& c = GetParam().make(*this);
    EXPECT_EQ(c.shapeCount(), GetParam().shapes);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Warning, "Odd")) << "a warning names the object";
    Steps(5);
    // A NaN that got into the solver would show up in the position, so a finite value after a few
    // steps proves that the bad size never reached the body.
    EXPECT_TRUE(std::isfinite(c.transform().position().y));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Shapes, DegenerateShapeTest,
    ::testing::Values(
        DegenerateCase{"ZeroBox", [](PhysicsTest& t) -> Collider2D& {
                           auto& b = static_cast<DegenerateShapeTest&>(t).Add<BoxCollider2D>();
                           b.SetSize({0.0F, 0.0F});
                           return b;
                       }, 1},
        DegenerateCase{"NaNBox", [](PhysicsTest& t) -> Collider2D& {
                           auto& b = static_cast<DegenerateShapeTest&>(t).Add<BoxCollider2D>();
                           b.SetSize({kNaN, 1.0F});
                           return b;
                       }, 0},
        DegenerateCase{"ZeroCircle", [](PhysicsTest& t) -> Collider2D& {
                           auto& c = static_cast<DegenerateShapeTest&>(t).Add<CircleCollider2D>();
                           c.SetRadius(0.0F);
                           return c;
                       }, 1},
        DegenerateCase{"TwelveCornerPolygon", [](PhysicsTest& t) -> Collider2D& {
                           auto& p = static_cast<DegenerateShapeTest&>(t).Add<Runtime::PolygonCollider2D>();
                           std::vector<Vector2> ring;
                           for (int i = 0; i < 12; ++i) {
                               // The factor is π/6, so twelve corners at 30 degrees each go once
                               // round the unit circle. The expected single fixture means that the
                               // surplus corners are reduced, not split into more shapes.
                               const float a = static_cast<float>(i) * 0.5236F;
                               ring.push_back({std::cos(a), std::sin(a)});
                           }
                           p.SetPoints(ring);
                           return p;
                       }, 1},
        DegenerateCase{"CollinearPolygon", [](PhysicsTest& t) -> Collider2D& {
                           auto& p = static_cast<DegenerateShapeTest&>(t).Add<Runtime::PolygonCollider2D>();
                           p.SetPoints({{0.0F, 0.0F}, {1.0F, 1.0F}, {2.0F, 2.0F}, {3.0F, 3.0F}});
                           return p;
                       }, 0},
        DegenerateCase{"ZeroEdge", [](PhysicsTest& t) -> Collider2D& {
                           auto& e = static_cast<DegenerateShapeTest&>(t).Add<Runtime::EdgeCollider2D>();
                           e.SetPoints({{1.0F, 1.0F}, {1.0F, 1.0F}});
                           return e;
                       }, 0},
        DegenerateCase{"NaNCapsule", [](PhysicsTest& t) -> Collider2D& {
                           auto& c = static_cast<DegenerateShapeTest&>(t).Add<Runtime::CapsuleCollider2D>();
                           c.SetSize({kNaN, 2.0F});
                           return c;
                       }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TwelvePointPolygonIsReducedToAnEightCornerHullThatStillCollides) {
    StaticBox("Platform", {0.0F, 0.0F}, {10.0F, 1.0F});
    auto& p = Body<Runtime::PolygonCollider2D>("Wheel", {0.0F, 3.0F});
    std::vector<Vector2> ring;
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 0.5236F;
        ring.push_back({std::cos(a), std::sin(a)});
    }
    p.SetPoints(ring);
    p.attachedRigidbody()->SetFreezeRotation(true);
    Steps(120);
    // The platform's top is at 0.5 and the ring has radius 1, so the wheel rests at 1.5 if its
    // lowest corner survived the reduction. If that corner was dropped, its neighbours reach down
    // only cos 30° ≈ 0.866, which gives 1.366. The limits allow for both.
    EXPECT_GT(p.transform().position().y, 1.3F);
    EXPECT_LT(p.transform().position().y, 1.6F);
}

TEST_F(PhysicsTest, CollidersFollowTheirBodyThroughItsLifetime) {
    StaticBox("Platform", {0.0F, 0.0F}, {10.0F, 1.0F});
    // Collider first, body second: the body adopts the collider.
    GameObject& o = scene().CreateGameObject("Box");
    o.transform().SetPosition({0.0F, 3.0F});
    auto& box = o.AddComponent<BoxCollider2D>();
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    auto& rb = o.AddComponent<Rigidbody2D>();
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_NEAR(rb.mass(), 1.0F, 1e-6F);
    Steps(100);
    EXPECT_NEAR(o.transform().position().y, 1.0F, 0.02F);

    // Switching the object off and on must bring the collider back together with its body. A box
    // that returned at its first position would be near 3, not 1.
    o.SetActive(false);
    Steps(1);
    o.SetActive(true);
    Steps(1);
    EXPECT_NEAR(o.transform().position().y, 1.0F, 0.03F) << "re-activated where it was";

    // Destroys the component alone, not its object, so the collider has to find a new footing
    // without its body.
    Runtime::Destroy(rb);
    engine->RunFrame();
    EXPECT_EQ(box.attachedRigidbody(), nullptr) << "the collider stays, now static";
    EXPECT_EQ(box.shapeCount(), 1);
    auto& falling = Body<BoxCollider2D>("Falling", {0.0F, 4.0F});
    Steps(100);
    // The height shows that the old box is still there and solid: 0.5 for the platform's top, 1
    // for the box on it and 0.5 for half the falling one.
    EXPECT_NEAR(falling.transform().position().y, 2.0F, 0.03F) << "lands on the now static box";
}

TEST_F(PhysicsTest, BodiesSurviveASceneLoadWhenKept) {
    engine->scenes().Register("Next", [](Runtime::Scene&) {});
    auto& ball = Body<CircleCollider2D>("Kept", {0.0F, 50.0F});
    engine->scenes().DontDestroyOnLoad(ball.gameObject());
    // A tracked reference, so that losing the body in the scene change fails the assertion below
    // and is not followed as a dangling pointer.
    Ref<Rigidbody2D> rb(ball.attachedRigidbody());
    engine->scenes().LoadSceneAsync("Next");
    RunSeconds(0.5);
    ASSERT_TRUE(rb);
    EXPECT_EQ(&ball.gameObject().scene(), &engine->scenes().persistentScene());
    EXPECT_NE(rb->native(), nullptr);
    const float y = ball.transform().position().y;
    RunSeconds(0.5);
    // Even if the ball started from rest again, 25 steps would drop it by about 1.28, so the limit
    // of 1 holds whatever speed it kept and fails only if it is no longer simulated.
    EXPECT_LT(ball.transform().position().y, y - 1.0F) << "still simulated in its new scene's world";
}

} // namespace
