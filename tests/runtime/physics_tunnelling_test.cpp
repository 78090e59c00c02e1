#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

#include "runtime/physics/capsule_collider_2d.h"
#include "runtime/physics/circle_collider_2d.h"
#include "tests/support/physics_fixture.h"

namespace {

using Runtime::Vector2;

struct FastCase {
    const char* name;
    /// The obstacle: a static box.
    Vector2 obstacleCentre;
    Vector2 obstacleSize;
    /// The shot: a small body starting on one side, flying at the obstacle.
    Vector2 start;
    Vector2 velocity;
    bool capsule;
};

void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }

class TunnellingTest : public KarvoTest::PhysicsTest, public ::testing::WithParamInterface<FastCase> {};

// As fast as the solver lets anything move (2 units a step), small bodies never pass through the
// floors, walls and ledges maps are made of: they stop on the side they came from.
TEST_P(TunnellingTest, AFastSmallBodyStopsOnTheSideItCameFrom) {
    const FastCase& c = GetParam();
    StaticBox("Obstacle", c.obstacleCentre, c.obstacleSize);
    Runtime::Rigidbody2D* body = nullptr;
    if (c.capsule) {
        auto& limb = Body<Runtime::CapsuleCollider2D>("Shot", c.start);
        limb.SetSize({0.2F, 0.8F});
        body = limb.GetComponent<Runtime::Rigidbody2D>();
    } else {
        auto& ball = Body<Runtime::CircleCollider2D>("Shot", c.start);
        ball.SetRadius(0.1F);
        body = ball.GetComponent<Runtime::Rigidbody2D>();
    }
    body->SetGravityScale(0.0F);
    Steps(1);
    body->SetVelocity(c.velocity);
    body->SetAngularVelocity(720.0F);
    Steps(50);

    const Vector2 offset = body->position() - c.obstacleCentre;
    const Vector2 startOffset = c.start - c.obstacleCentre;
    // The side along the flight's axis must not have changed.
    if (std::fabs(c.velocity.x) > std::fabs(c.velocity.y)) {
        EXPECT_GT(offset.x * startOffset.x, 0.0F) << c.name << " ended at " << body->position().x;
    } else {
        EXPECT_GT(offset.y * startOffset.y, 0.0F) << c.name << " ended at " << body->position().y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    MapPieces, TunnellingTest,
    ::testing::Values(FastCase{"ball down through a floor", {0.0F, -1.5F}, {20.0F, 3.0F}, {0.0F, 4.0F}, {0.0F, -100.0F}, false},
                      FastCase{"limb down through a floor", {0.0F, -1.5F}, {20.0F, 3.0F}, {0.3F, 4.0F}, {0.0F, -100.0F}, true},
                      FastCase{"ball across a wall", {0.0F, 0.0F}, {1.0F, 20.0F}, {-5.0F, 0.0F}, {100.0F, 0.0F}, false},
                      FastCase{"limb across a wall", {0.0F, 0.0F}, {1.0F, 20.0F}, {5.0F, 0.2F}, {-100.0F, 0.0F}, true},
                      FastCase{"ball up through a ledge", {0.0F, 4.0F}, {8.0F, 0.45F}, {0.0F, 0.0F}, {0.0F, 100.0F}, false},
                      FastCase{"limb down through a ledge", {0.0F, 4.0F}, {8.0F, 0.45F}, {0.0F, 9.0F}, {0.0F, -100.0F}, true}),
    [](const ::testing::TestParamInfo<FastCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

} // namespace
