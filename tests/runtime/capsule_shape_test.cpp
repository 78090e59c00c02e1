#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "runtime/physics/capsule_collider_2d.h"
#include "tests/support/physics_fixture.h"

namespace {

using Runtime::CapsuleCollider2D;
using Runtime::Physics2D;
using Runtime::Vector2;

// A limb-sized capsule: 0.2 wide, 1.0 long (0.8 between the end centres).
constexpr float kWidth = 0.2F;
constexpr float kLength = 1.0F;
constexpr float kRadius = kWidth * 0.5F;

class CapsuleShapeTest : public KarvoTest::PhysicsTest {
protected:
    CapsuleCollider2D& Capsule(Vector2 at, Runtime::CapsuleDirection2D direction) {
        auto& capsule = Body<CapsuleCollider2D>("Limb", at);
        capsule.SetDirection(direction);
        capsule.SetSize(direction == Runtime::CapsuleDirection2D::Vertical ? Vector2{kWidth, kLength} : Vector2{kLength, kWidth});
        return capsule;
    }
};

struct RestCase {
    const char* name;
    Runtime::CapsuleDirection2D direction;
    /// Height of the body's centre above the floor once it rests: its half extent upwards.
    float restHeight;
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class CapsuleRestTest : public CapsuleShapeTest, public ::testing::WithParamInterface<RestCase> {};

// One fixture, but the whole capsule collides: lying down it rests on its round side, standing up
// on its round tip, both at the capsule's own extent above the floor (within Box2D's slop).
TEST_P(CapsuleRestTest, RestsOnTheFloorAtItsOwnExtent) {
    const RestCase& c = GetParam();
    StaticBox("Floor", {0.0F, -0.5F}, {10.0F, 1.0F});
    auto& capsule = Capsule({0.0F, 2.0F}, c.direction);
    auto* body = capsule.GetComponent<Runtime::Rigidbody2D>();
    body->SetFreezeRotation(true);
    Steps(150);
    EXPECT_NEAR(body->position().y, c.restHeight, 0.015F) << c.name;
    EXPECT_EQ(capsule.shapeCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Poses, CapsuleRestTest,
                         ::testing::Values(RestCase{"Lying", Runtime::CapsuleDirection2D::Horizontal, kRadius},
                                           RestCase{"Standing", Runtime::CapsuleDirection2D::Vertical, kLength * 0.5F}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines meet the rounded surface, not the polygon inside it: straight down onto the top tip, and
// beside the axis onto the end disc, below where a square end would be.
TEST_F(CapsuleShapeTest, LinesMeetTheRoundedSurface) {
    Capsule({0.0F, 0.0F}, Runtime::CapsuleDirection2D::Vertical).GetComponent<Runtime::Rigidbody2D>()->SetGravityScale(0.0F);
    Steps(1);
    const Runtime::RaycastHit2D tip = Physics2D::Linecast({0.0F, 2.0F}, {0.0F, 0.0F});
    ASSERT_TRUE(tip);
    EXPECT_NEAR(tip.point.y, kLength * 0.5F, 1e-3F);
    const float x = kRadius * 0.8F;
    const Runtime::RaycastHit2D side = Physics2D::Linecast({x, 2.0F}, {x, 0.0F});
    ASSERT_TRUE(side);
    const float capTop = kLength * 0.5F - kRadius + std::sqrt(kRadius * kRadius - x * x);
    EXPECT_NEAR(side.point.y, capTop, 1e-3F);
    EXPECT_FALSE(Physics2D::Linecast({kRadius * 1.05F, 2.0F}, {kRadius * 1.05F, -2.0F}));
}

// The mass spreads as a box between the end centres with a disc at each end, as the limbs were
// tuned on; the rounding of the polygon's skin adds nothing to it.
TEST_F(CapsuleShapeTest, SpreadsItsMassAsABoxAndTwoEndDiscs) {
    auto& capsule = Capsule({0.0F, 0.0F}, Runtime::CapsuleDirection2D::Vertical);
    auto* body = capsule.GetComponent<Runtime::Rigidbody2D>();
    body->SetMass(2.0F);
    Steps(1);
    const float half = kLength * 0.5F - kRadius;
    const float boxArea = 2.0F * kRadius * 2.0F * half;
    const float discArea = 3.14159265F * kRadius * kRadius;
    const float boxI = boxArea * (4.0F * kRadius * kRadius + 4.0F * half * half) / 12.0F;
    const float discI = discArea * (0.5F * kRadius * kRadius + half * half);
    const float perArea = (boxI + 2.0F * discI) / (boxArea + 2.0F * discArea);
    EXPECT_NEAR(body->inertia(), 2.0F * perArea, 1e-4F);
}

} // namespace
