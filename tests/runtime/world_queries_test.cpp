/*
 * Builds small 2D scenes on a physics fixture, steps the world and then asks where things are:
 * which collider a line cast meets, where particles hit a wall, whether a joint still holds two
 * bodies. The order matters, because the expected numbers come from the faces of placed boxes and
 * from how far bodies have moved after the steps. Callbacks feed the later checks: a particle
 * listener and a contact handler store what they saw in fields that the test reads once the run is
 * over.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "runtime/core/tags.h"
#include "runtime/physics/circle_collider_2d.h"
#include "runtime/physics/fixed_joint_2d.h"
#include "runtime/physics/spring_joint_2d.h"
#include "runtime/render/particle_system.h"
#include "tests/support/physics_fixture.h"

namespace {

using KarvoTest::PhysicsTest;
using Runtime::GameObject;
using Runtime::Physics2D;
using Runtime::PhysicsLayers;
using Runtime::Vector2;

// ---- Tags ------------------------------------------------------------------------------------

TEST_F(PhysicsTest, OnlyTagsOfTheTableCanBeSetOrCompared) {
    GameObject& o = scene().CreateGameObject("Item");
    EXPECT_EQ(o.tag(), Runtime::Tags::Untagged);
    o.SetTag("NoSuchTag");
    EXPECT_EQ(o.tag(), Runtime::Tags::Untagged) << "an unknown tag is refused";
    EXPECT_TRUE(log.Contains("Tag 'NoSuchTag' is not defined"));
    EXPECT_FALSE(o.CompareTag("NoSuchTag"));

    // Defining the name adds it to the tag table, so the same kind of SetTag call that was refused
    // above now takes effect.
    Runtime::Tags::Define("Crate");
    o.SetTag("Crate");
    EXPECT_TRUE(o.CompareTag("Crate"));
    EXPECT_FALSE(o.CompareTag(Runtime::Tags::Untagged));
}

// ---- Line casts ------------------------------------------------------------------------------

TEST_F(PhysicsTest, ALineCastFindsTheNearestSolidColliderOnItsLayers) {
    const int wallLayer = PhysicsLayers::NameToLayer("Border");
    StaticBox("Near", {4.0F, 0.0F}, {1.0F, 4.0F}).gameObject().layer = wallLayer;
    StaticBox("Far", {8.0F, 0.0F}, {1.0F, 4.0F}).gameObject().layer = wallLayer;
    // The sensor lies at x = 2, nearer than both walls, so a cast that counted triggers would
    // report it instead of "Near".
    StaticBox("Sensor", {2.0F, 0.0F}, {1.0F, 4.0F}).SetIsTrigger(true);
    Steps(1);

    const Runtime::RaycastHit2D hit = Physics2D::Linecast({0.0F, 0.0F}, {10.0F, 0.0F});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Near") << "triggers are passed, the nearest wins";
    // "Near" is centred at x = 4 and 1 wide, so its left face is at 4 - 0.5 = 3.5. The cast is 10
    // long, which makes the fraction 3.5 / 10 = 0.35, and the normal points back towards the
    // start.
    EXPECT_NEAR(hit.point.x, 3.5F, 1e-3F);
    EXPECT_NEAR(hit.normal.x, -1.0F, 1e-3F);
    EXPECT_NEAR(hit.fraction, 0.35F, 1e-3F);

    EXPECT_FALSE(Physics2D::Linecast({0.0F, 0.0F}, {10.0F, 0.0F}, PhysicsLayers::GetMask({"Platform"})))
        << "a mask without their layer";
    EXPECT_FALSE(Physics2D::Linecast({0.0F, 0.0F}, {0.0F, 0.0F})) << "no length";
    // "Near" covers x from 3.5 to 4.5, so this whole segment lies inside it and crosses no face.
    EXPECT_FALSE(Physics2D::Linecast({4.0F, 0.0F}, {4.2F, 0.0F})) << "starting inside a shape";
    // An end point that is not a number must give no hit.
    EXPECT_FALSE(Physics2D::Linecast({0.0F, 0.0F}, {std::numeric_limits<float>::quiet_NaN(), 0.0F}));
}

// A cast over a crowd on another layer is answered from the boxes of its mask's few colliders:
// it must still meet what the whole tree would give, moving bodies on the mask included, and
// a mask with many colliders on it walks the tree.
TEST_F(PhysicsTest, ALineCastOverACrowdMeetsWhatTheWholeWorldWouldGive) {
    const int border = PhysicsLayers::NameToLayer("Border");
    const int platform = PhysicsLayers::NameToLayer("Platform");
    StaticBox("Wall", {10.0F, 0.0F}, {1.0F, 20.0F}).gameObject().layer = border;
    for (int i = 0; i < 40; ++i) {
        // The crowd stands from x = 1.0 to x = 8.8, in front of the wall's face at 9.5, with gaps
        // of 0.05 between neighbours. At 8 units tall the bodies still cross y = 0 after falling
        // 1.8: they then reach from about -5.8 to 2.2.
        Body("Crowd" + std::to_string(i), {1.0F + 0.2F * static_cast<float>(i), 0.0F}).SetSize({0.15F, 8.0F});
    }
    Runtime::BoxCollider2D& falling = Body("Falling", {-5.0F, 4.0F});
    falling.gameObject().layer = border;
    for (int i = 0; i < 40; ++i) {
        StaticBox("Step" + std::to_string(i), {-30.0F - static_cast<float>(i), 0.0F}, {0.5F, 0.5F}).gameObject().layer =
            platform;
    }
    Steps(30); // everything falls about 1.8 units
    // Read after the steps, so that one case below can aim at the height where the box is now and
    // another at y = 4, where it began.
    const Vector2 fallen = falling.transform().position();
    // Without a real fall the case "where it was" would prove nothing, so the test stops here.
    ASSERT_LT(fallen.y, 3.5F);
    const int wallMask = PhysicsLayers::GetMask({"Border"});
    const int platformMask = PhysicsLayers::GetMask({"Platform"});

    struct Case {
        const char* what;
        Vector2 from;
        Vector2 to;
        int mask;
        const char* hits; // null: nothing
    };
    // The short cast ends at x = 9, past the last of the crowd (its edge is at 8.875) and before
    // the wall's face at 9.5, so with the wall's mask it must meet nothing. The last cast runs the
    // length of the forty steps, from x = -30 to x = -69, and must pick the first.
    const Case cases[] = {
        {"through the crowd to the wall", {0.0F, 0.0F}, {12.0F, 0.0F}, wallMask, "Wall"},
        {"through the crowd, short of the wall", {0.0F, 0.0F}, {9.0F, 0.0F}, wallMask, nullptr},
        {"the crowd itself", {0.0F, 0.0F}, {12.0F, 0.0F}, PhysicsLayers::kAllLayers, "Crowd0"},
        {"where the falling box is now", {-7.0F, fallen.y}, {-3.0F, fallen.y}, wallMask, "Falling"},
        {"where it was", {-7.0F, 4.0F}, {-3.0F, 4.0F}, wallMask, nullptr},
        {"many on the mask: the nearest step", {-20.0F, 0.0F}, {-80.0F, 0.0F}, platformMask, "Step0"},
    };
    for (const Case& c : cases) {
        const Runtime::RaycastHit2D hit = Physics2D::Linecast(c.from, c.to, c.mask);
        if (c.hits == nullptr) {
            EXPECT_FALSE(hit) << c.what;
        } else {
            ASSERT_TRUE(hit) << c.what;
            EXPECT_EQ(hit.collider->gameObject().name(), c.hits) << c.what;
        }
    }
}

// ---- Particle collisions ---------------------------------------------------------------------

/// A burst flying straight right at a wall at x = 3 (its face at x = 2.5).
class ParticleCollisionTest : public PhysicsTest {
protected:
    // Sets up a shot with one possible outcome: the face is 2.5 units from the emitter, so at 10
    // units per second the particles arrive after 0.25 s.
    ParticleCollisionTest() {
        wall = &StaticBox("Wall", {3.0F, 0.0F}, {1.0F, 10.0F}).gameObject();
        wall->layer = PhysicsLayers::NameToLayer("Border");
        GameObject& o = scene().CreateGameObject("Particles");
        o.transform().SetRotation(-90.0F); // emit along the transform's up: to the right
        particles = &o.AddComponent<Runtime::ParticleSystem>();
        particles->startSpeed = {10.0F, 10.0F};
        particles->startLifetime = {2.0F, 2.0F};
        // With no spread the particles stay on y = 0, which is what the check on the hit point
        // relies on.
        particles->spreadAngle = 0.0F;
        particles->collision.enabled = true;
        particles->collision.lifetimeLoss = 1.0F;
        // The listener runs once for a reported object, and the single hits have to be fetched
        // from the system with GetCollisionEvents. They are kept in the fixture for the test to
        // read after the run.
        particles->OnParticleCollision.AddListener([this](Runtime::ParticleSystem& s, GameObject& other) {
            ++reports;
            s.GetCollisionEvents(other, events);
        });
        // One step puts the wall in place before a test emits anything.
        Steps(1);
    }

    // Both pointers refer to objects of the scene; the fixture does not own them.
    GameObject* wall = nullptr;
    Runtime::ParticleSystem* particles = nullptr;
    std::vector<Runtime::ParticleCollisionEvent> events;
    // Counts calls of the listener, not particle hits.
    int reports = 0;
};

TEST_F(ParticleCollisionTest, ParticlesThatReachAColliderReportWhereTheyMetItOncePerObjectAndFrame) {
    particles->Emit(5);
    // Twice the flight time of 0.25 s, so the hits have surely happened.
    RunSeconds(0.5);
    EXPECT_EQ(reports, 1) << "five hits in one frame, one report for the one object";
    ASSERT_EQ(events.size(), 5U);
    for (const Runtime::ParticleCollisionEvent& e : events) {
        EXPECT_NEAR(e.intersection.x, 2.5F, 1e-3F);
        EXPECT_NEAR(e.intersection.y, 0.0F, 1e-3F);
        EXPECT_NEAR(e.normal.x, -1.0F, 1e-3F);
        EXPECT_EQ(e.collider.get(), wall->GetComponent<Runtime::Collider2D>());
        // This is the velocity of arrival, still to the right and close to 10, not the one after
        // the hit.
        EXPECT_GT(e.velocity.x, 9.0F);
    }
    engine->RunFrame();
    EXPECT_EQ(particles->particleCount(), 0) << "the whole lifetime lost at the hit";
}

TEST_F(ParticleCollisionTest, ParticlesPassWhatIsNotOnTheirLayersAndBounceWhenToldTo) {
    // The wall is on "Border", so this mask leaves it out. After 0.5 s the particle is near x = 5,
    // well beyond the wall's far face at 3.5.
    particles->collision.collidesWith = PhysicsLayers::GetMask({"Platform"});
    particles->Emit(1);
    RunSeconds(0.5);
    EXPECT_EQ(reports, 0);
    EXPECT_GT(particles->particles()[0].position.x, 3.5F) << "through the wall";

    // Removes the particle that flew through, so that particles()[0] below is the new one.
    particles->Clear();
    particles->collision.collidesWith = PhysicsLayers::kAllLayers;
    // A loss of 1 would end the particle at the wall and leave no rebound to measure.
    particles->collision.lifetimeLoss = 0.0F;
    particles->collision.bounce = 0.5F;
    particles->Emit(1);
    // The hit comes at 0.25 s, which leaves about 0.05 s of flight back at 5 units per second: the
    // particle should be near x = 2.25.
    RunSeconds(0.3);
    ASSERT_EQ(particles->particleCount(), 1);
    const Runtime::ParticleSystem::Particle& p = particles->particles()[0];
    EXPECT_LT(p.position.x, 2.5F) << "it stays on its side of the wall";
    // 10 × 0.5 = 5, with the sign turned by the wall.
    EXPECT_NEAR(p.velocity.x, -5.0F, 1e-3F) << "back at half its speed";
}

// ---- Joints made and destroyed at run time ---------------------------------------------------

template <class J>
class RunTimeJointTest : public PhysicsTest {};
using RunTimeJoints = ::testing::Types<Runtime::FixedJoint2D, Runtime::SpringJoint2D>;
// The test body below is compiled and run once for each joint type in the list.
TYPED_TEST_SUITE(RunTimeJointTest, RunTimeJoints);

// A joint added in a contact call-out (as a grab does) is made before the next step and holds;
// destroying it at the end of that frame leaves no Box2D joint behind, and its bodies go on.
TYPED_TEST(RunTimeJointTest, IsMadeFromAContactCallOutAndDestroyedCleanly) {
    // Joins its own body to the first one it touches, from inside the contact call-out, and keeps
    // a reference so the test can follow the joint's life.
    struct JoinOnContact : Runtime::Component {
        Runtime::Ref<Runtime::Joint2D> joint;
        bool joined = false;
        void OnCollisionEnter2D(const Runtime::Collision2D& c) override {
            // Bodies may touch again later; without this flag each new contact would add another
            // joint.
            if (!joined) {
                joined = true;
                auto& made = gameObject().template AddComponent<TypeParam>();
                made.SetConnectedBody(c.rigidbody);
                joint = &made;
            }
        }
    };
    // The fixture is a template base here, so its members need this->, and "template" tells the
    // compiler that the < opens an argument list.
    auto& hand = this->template Body<Runtime::CircleCollider2D>("Hand", {0.0F, 2.0F});
    auto& join = hand.gameObject().template AddComponent<JoinOnContact>();
    auto& ball = this->template Body<Runtime::CircleCollider2D>("Ball", {0.0F, 0.0F});
    // Without gravity the ball waits at the origin while the hand falls onto it from y = 2.
    ball.attachedRigidbody()->SetGravityScale(0.0F);
    this->RunSeconds(1.0);
    ASSERT_TRUE(join.joint);
    EXPECT_TRUE(join.joint->created());

    // Alone, the ball would travel 5 × 0.5 = 2.5 units in this time.
    ball.attachedRigidbody()->SetVelocity({0.0F, -5.0F});
    this->RunSeconds(0.5);
    EXPECT_LT(Vector2::Distance(hand.transform().position(), ball.transform().position()), 1.2F)
        << "the joint pulls the hand along";

    // Destruction takes effect by the end of the next frame, so the reference is tested only after
    // RunFrame.
    Runtime::Destroy(*join.joint);
    this->engine->RunFrame();
    EXPECT_FALSE(join.joint);
    // With the hand weightless and at rest only the ball moves, about 2.5 units in half a second.
    // That leaves a wide margin over the 1 unit asked for below.
    hand.attachedRigidbody()->SetGravityScale(0.0F);
    hand.attachedRigidbody()->SetVelocity({0.0F, 0.0F});
    ball.attachedRigidbody()->SetVelocity({5.0F, 0.0F});
    const float apart = Vector2::Distance(hand.transform().position(), ball.transform().position());
    this->RunSeconds(0.5);
    EXPECT_GT(Vector2::Distance(hand.transform().position(), ball.transform().position()), apart + 1.0F)
        << "nothing holds them together any more";
    // A body that once had a joint must also go without trouble: the steps after this may log
    // neither a warning nor an error.
    Runtime::Destroy(ball.gameObject());
    this->RunSeconds(0.2);
    EXPECT_TRUE(this->log.Lines(Runtime::LogLevel::Warning).empty());
    EXPECT_TRUE(this->log.Lines(Runtime::LogLevel::Error).empty());
}

// ---- A kinematic body held under a moving one ------------------------------------------------

TEST_F(PhysicsTest, AKinematicBodyUnderAFallingBodyRidesAlong) {
    auto& carrier = Body<Runtime::BoxCollider2D>("Carrier", {0.0F, 10.0F});
    GameObject& item = scene().CreateGameObject("Item", &carrier.transform());
    item.transform().SetLocalPosition({1.0F, 0.0F});
    // Gravity does not move a kinematic body, so any fall of the item has to come from its parent.
    item.AddComponent<Runtime::Rigidbody2D>().SetBodyType(Runtime::RigidbodyType2D::Kinematic);
    item.AddComponent<Runtime::CircleCollider2D>().SetRadius(0.2F);
    // Stepping by hand lets the offset be checked after every single step; a lag of one step would
    // be hidden by a check at the end.
    for (int i = 0; i < 30; ++i) {
        world().Step(kStep);
        world().DeliverContacts();
        EXPECT_NEAR(item.transform().position().x, carrier.transform().position().x + 1.0F, 1e-4F);
        EXPECT_NEAR(item.transform().position().y, carrier.transform().position().y, 1e-4F);
    }
    EXPECT_LT(carrier.transform().position().y, 9.0F) << "the carrier fell";
    // The transform was checked above; this asks the physics body for its own position, which
    // could differ from it.
    EXPECT_NEAR(item.GetComponent<Runtime::Rigidbody2D>()->position().y, carrier.transform().position().y, 1e-4F)
        << "and the item's body with it";
}

} // namespace
