/*
 * Puts a camera and its rig on one game object, runs engine frames and compares the camera's
 * position and size with values worked out by hand. Marker objects stand in for fighters: their
 * transforms go into the rig's slots with a weight, and the weighted mean is the point the view
 * heads for. Tests that keep the smoothing run long enough to settle before they compare; those
 * that set smoothTime to zero expect the result after a single frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/render/camera.h"
#include "runtime/render/camera_rig_2d.h"
#include "tests/support/engine_fixture.h"

namespace {

using Runtime::Bounds;
using Runtime::Camera;
using Runtime::CameraRig2D;
using Runtime::GameObject;
using Runtime::Vector2;

class CameraRigTest : public KarvoTest::EngineTest {
protected:
    CameraRigTest() {
        GameObject& o = scene().CreateGameObject("MainCamera");
        camera = &o.AddComponent<Camera>();
        // Half the view's height in world units; the limits test builds its margins on this 7.
        camera->orthographicSize = 7.0F;
        rig = &o.AddComponent<CameraRig2D>();
    }
    Runtime::Scene& scene() { return engine->scenes().activeScene(); }
    Runtime::Transform& Marker(const char* name, Vector2 at) {
        GameObject& o = scene().CreateGameObject(name);
        o.transform().SetPosition(at);
        return o.transform();
    }
    Vector2 View() const { return camera->transform().position(); }

    Camera* camera = nullptr;
    CameraRig2D* rig = nullptr;
};

// A tolerance of zero demands equality, which is how the tests state that the view has not moved
// at all.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The versus layout: a fixed map centre in slot 0 pulls at half weight, the fighters in 1 and 2.
TEST_F(CameraRigTest, FollowsTheWeightedCentreSmoothly) {
    ASSERT_GE(rig->targets.size(), static_cast<std::size_t>(CameraRig2D::kMinTargets));
    rig->SetTarget(0, &Marker("MapCentre", {0.0F, 6.0F}), 0.5F);
    Runtime::Transform& a = Marker("Player", {-10.0F, 2.0F});
    Runtime::Transform& b = Marker("Opponent", {14.0F, 2.0F});
    rig->SetTarget(1, &a);
    rig->SetTarget(2, &b);
    // The weights add up to 0.5 + 1 + 1 = 2.5, so the centre is (4 / 2.5, 7 / 2.5) = (1.6, 2.8).
    const Vector2 centre{(0.5F * 0.0F - 10.0F + 14.0F) / 2.5F, (0.5F * 6.0F + 2.0F + 2.0F) / 2.5F};
    ExpectNear(*rig->FramingCentre(), centre, 1e-4F);

    engine->RunFrame();
    // The view starts at the origin, so its distance from there is the length of the first step.
    const float firstStep = Vector2::Distance(View(), Vector2::zero());
    EXPECT_GT(firstStep, 0.0F);
    EXPECT_LT(firstStep, 0.5F * centre.magnitude()) << "smoothed, not snapped";
    float gap = Vector2::Distance(View(), centre);
    for (int i = 0; i < 30; ++i) {
        engine->RunFrame();
        const float next = Vector2::Distance(View(), centre);
        EXPECT_LE(next, gap + 1e-5F) << "never moves away from its goal";
        gap = next;
    }
    RunSeconds(1.0);
    ExpectNear(View(), centre, 1e-3F);

    // A fighter moves on; a destroyed one drops out of the framing.
    a.SetPosition({-4.0F, 2.0F});
    RunSeconds(1.5);
    // Only x changes: 10 / 2.5 = 4.
    ExpectNear(View(), {(-4.0F + 14.0F) / 2.5F, centre.y}, 1e-3F);
    Runtime::Destroy(b.gameObject());
    RunSeconds(1.5);
    // With one fighter gone the weights add up to 1.5, giving about (-2.67, 3.33); the rig is not
    // told of the loss.
    ExpectNear(View(), {-4.0F / 1.5F, (3.0F + 2.0F) / 1.5F}, 1e-3F);
}

TEST_F(CameraRigTest, EmptyOrWeightlessSlotsAreSkipped) {
    camera->transform().SetPosition({3.0F, 4.0F});
    rig->SetTarget(1, &Marker("Weightless", {50.0F, 0.0F}), 0.0F);
    // The only filled slot weighs nothing, so there is no total to divide by and no centre.
    EXPECT_FALSE(rig->FramingCentre().has_value());
    RunSeconds(0.5);
    ExpectNear(View(), {3.0F, 4.0F}, 0.0F);

    // A slot past the end grows the list; a negative one is refused with a log line.
    rig->SetTarget(5, &Marker("Far", {-2.0F, 1.0F}));
    EXPECT_EQ(rig->targets.size(), 6U);
    rig->SetTarget(-1, &Marker("Nowhere", {9.0F, 9.0F}));
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "slot -1"));
    EXPECT_EQ(rig->GetTarget(-1), nullptr);
    // No frame runs between this and the check: the view has to jump at once.
    rig->Snap();
    ExpectNear(View(), {-2.0F, 1.0F}, 1e-5F);
}

TEST_F(CameraRigTest, StandsStillWhileTheGameIsPaused) {
    rig->SetTarget(0, &Marker("Proxy", {8.0F, 0.0F}));
    Runtime::Time::SetTimeScale(0.0F);
    RunSeconds(0.5);
    ExpectNear(View(), Vector2::zero(), 0.0F);
    Runtime::Time::SetTimeScale(1.0F);
    RunSeconds(2.0);
    ExpectNear(View(), {8.0F, 0.0F}, 1e-3F);
}

TEST_F(CameraRigTest, ZoomKeepsEveryTargetInViewWithinItsSizes) {
    rig->zoomToFit = true;
    rig->smoothTime = 0.0F;
    Runtime::Transform& a = Marker("A", {-1.0F, 0.0F});
    Runtime::Transform& b = Marker("B", {1.0F, 0.0F});
    rig->SetTarget(1, &a);
    rig->SetTarget(2, &b);
    struct Case {
        float spread;    // distance between the two targets
        float expected;  // orthographic size
    };
    // Half width at size s is s × 16/9; the margin keeps 3 units on each side.
    for (const Case c : {Case{2.0F, 7.0F}, Case{24.0F, (12.0F + 3.0F) * 9.0F / 16.0F}, Case{40.0F, 9.0F}}) {
        // Spread 2 needs only (1 + 3) × 9/16 = 2.25 and stays at 7; spread 24 needs 15 × 9/16 =
        // 8.4375; spread 40 would need about 12.9 and is held at 9.
        SCOPED_TRACE(c.spread);
        a.SetPosition({-c.spread * 0.5F, 0.0F});
        b.SetPosition({c.spread * 0.5F, 0.0F});
        engine->RunFrame();
        EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-3F);
        // At size 9 the half width is 16 while the targets stand at ±20, so they cannot both be in
        // view there.
        if (c.expected < rig->maxSize) {
            EXPECT_TRUE(camera->viewBounds().Contains(a.position()));
            EXPECT_TRUE(camera->viewBounds().Contains(b.position()));
        }
    }
}

TEST_F(CameraRigTest, LimitsKeepTheViewInsideTheirRectangle) {
    rig->smoothTime = 0.0F;
    rig->limits = Bounds::FromMinMax({-20.0F, -4.0F}, {20.0F, 16.0F});
    Runtime::Transform& t = Marker("Fighter", {-19.0F, -3.0F});
    rig->SetTarget(0, &t);
    engine->RunFrame();
    const float halfWidth = 7.0F * camera->aspect();
    // The half width is 7 × 16/9 ≈ 12.44, so the view stops at about (-7.56, 3) although the
    // target is nearer the corner.
    ExpectNear(View(), {-20.0F + halfWidth, -4.0F + 7.0F}, 1e-4F);
    EXPECT_GE(camera->viewBounds().min().x, -20.0F - 1e-3F);

    // A rectangle narrower than the view: the view centres on it.
    rig->limits = Bounds::FromMinMax({-5.0F, -4.0F}, {5.0F, 16.0F});
    t.SetPosition({4.0F, 15.0F});
    engine->RunFrame();
    // Each axis is handled by itself: x is too narrow and takes the middle, 0, while y is still
    // clamped, from 15 to 9.
    ExpectNear(View(), {0.0F, 16.0F - 7.0F}, 1e-4F);

    // A zooming rig never grows past what the rectangle can show.
    rig->zoomToFit = true;
    rig->maxSize = 30.0F;
    rig->limits = Bounds::FromMinMax({-20.0F, -4.0F}, {20.0F, 4.0F});
    engine->RunFrame();
    // The rectangle's half height of 4 is tighter than its width, which would allow 20 × 9/16 =
    // 11.25, and it wins even over the size of 7 the camera had.
    EXPECT_NEAR(camera->orthographicSize, 4.0F, 1e-4F);
}

TEST_F(CameraRigTest, TheLookOffsetMovesTheViewOffItsTargetsAndAShakeLeavesNoDrift) {
    rig->smoothTime = 0.0F;
    rig->lookOffset = {0.0F, -0.3F};
    rig->SetTarget(0, &Marker("Player", {4.0F, 2.0F}));
    engine->RunFrame();
    // The offset is a fraction of the orthographic size, so at 7 it lowers the view by 2.1 units.
    ExpectNear(View(), {4.0F, 2.0F - 0.3F * camera->orthographicSize}, 1e-4F);

    rig->shake = {0.25F, -0.1F};
    engine->RunFrame();
    // The shake is in world units and does not scale with the size.
    ExpectNear(View(), {4.25F, 2.0F - 0.3F * camera->orthographicSize - 0.1F}, 1e-4F);
    // Paused, the view holds its spot and the shake still plays over it.
    Runtime::Time::SetTimeScale(0.0F);
    rig->shake = {-0.2F, 0.0F};
    engine->RunFrame();
    // The new shake replaces the old one: x is 4 - 0.2 = 3.8, not 4.25 - 0.2.
    ExpectNear(View(), {3.8F, 2.0F - 0.3F * camera->orthographicSize}, 1e-4F);
    Runtime::Time::SetTimeScale(1.0F);
    rig->shake = {};
    engine->RunFrame();
    ExpectNear(View(), {4.0F, 2.0F - 0.3F * camera->orthographicSize}, 1e-4F);
}

} // namespace
