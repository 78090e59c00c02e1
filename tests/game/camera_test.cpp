/*
 * Tests the camera code: a strategy that moves a rig's proxy within bounds, one that puts the main
 * camera straight on its target, a component that zooms out with distance, and a background that
 * trembles. The shared fixture creates named objects in the active scene and, where needed, a main
 * camera whose rig follows a proxy. Strategies are driven by calling Process directly, while the
 * components run through engine frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/camera/bg_controller.h"
#include "game/camera/camera_control.h"
#include "game/camera/default_camera.h"
#include "game/camera/pro_camera.h"
#include "runtime/core/game_object.h"
#include "runtime/core/random.h"
#include "runtime/core/scene.h"
#include "runtime/render/camera.h"
#include "runtime/render/camera_rig_2d.h"
#include "tests/support/engine_fixture.h"

namespace {

using Engine::Camera::ProCamera;
using Engine::Camera::ProCameraType;
using Runtime::GameObject;
using Runtime::Vector2;

class CameraStrategyTest : public KarvoTest::EngineTest {
protected:
    Runtime::Scene& scene() { return engine->scenes().activeScene(); }
    Runtime::Transform& Object(const char* name, Vector2 at, Runtime::Transform* parent = nullptr) {
        GameObject& o = scene().CreateGameObject(name, parent);
        o.transform().SetPosition(at);
        return o.transform();
    }
    /// A main camera with a rig whose first target is a proxy.
    Runtime::Transform& CameraWithProxy(Vector2 proxyAt) {
        // The proxy is registered as target 0 of the rig, the entry through which the strategy
        // reaches it; the returned transform is what the tests then watch.
        GameObject& cameraObject = scene().CreateGameObject("MainCamera");
        cameraObject.AddComponent<Runtime::Camera>();
        auto& rig = cameraObject.AddComponent<Runtime::CameraRig2D>();
        Runtime::Transform& proxy = Object("Proxy", proxyAt);
        rig.SetTarget(0, &proxy);
        return proxy;
    }
};

// One value to clamp and the result expected for it; min may be larger than max. The name becomes
// part of the test's name, so it must be unique and free of spaces.
struct ClampCase {
    const char* name;
    float min;
    float max;
    float value;
    float expected;
};

class ProCameraClampTest : public CameraStrategyTest, public ::testing::WithParamInterface<ClampCase> {};

// Each case runs on both axes: x against the horizontal bounds, y against the vertical ones.
TEST_P(ProCameraClampTest, ProxyFollowsTheTargetWithinTheBounds) {
    const ClampCase& c = GetParam();
    Runtime::Transform& proxy = CameraWithProxy({0.0F, 0.0F});
    Runtime::Transform& target = Object("Location", {c.value, 0.5F});
    // The bounds are passed with the maximum before the minimum, the vertical pair first and the
    // horizontal pair second. The pair not under test is set to 100 and -100, so that 0.5 on that
    // axis passes through unchanged.
    ProCamera x(ProCameraType::Dynamic, 100.0F, -100.0F, c.max, c.min);
    x.SetTarget(&target);
    x.Process();
    EXPECT_FLOAT_EQ(proxy.position().x, c.expected);
    EXPECT_FLOAT_EQ(proxy.position().y, 0.5F);

    target.SetPosition({0.5F, c.value});
    ProCamera y(ProCameraType::Static, c.max, c.min, 100.0F, -100.0F);
    y.SetTarget(&target);
    y.Process();
    EXPECT_FLOAT_EQ(proxy.position().x, 0.5F);
    EXPECT_FLOAT_EQ(proxy.position().y, c.expected);
}

// The crossed cases fix the order of the checks. With min 3 and max 1, the value 2 is above the
// maximum and becomes 1, while 0 is not above it and is raised to 3. std::clamp could not replace
// this, as it requires min not to exceed max.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ProCameraClampTest,
    ::testing::Values(ClampCase{"AboveTheMaximum", -5.0F, 5.0F, 7.0F, 5.0F}, ClampCase{"BelowTheMinimum", -5.0F, 5.0F, -8.0F, -5.0F},
                      ClampCase{"Inside", -5.0F, 5.0F, 2.0F, 2.0F},
                      // Crossed bounds (a map smaller than the view): the maximum wins above it, the minimum elsewhere.
                      ClampCase{"CrossedBetween", 3.0F, 1.0F, 2.0F, 1.0F}, ClampCase{"CrossedBelow", 3.0F, 1.0F, 0.0F, 3.0F},
                      ClampCase{"CrossedAbove", 3.0F, 1.0F, 4.0F, 1.0F}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

// The transforms are 2D: the proxy's own depth-like state (parent, rotation, scale) stays; only its
// world x and y follow, also when it hangs under a moved parent.
TEST_F(CameraStrategyTest, ProCameraMovesOnlyTheProxysPosition) {
    GameObject& cameraObject = scene().CreateGameObject("MainCamera");
    cameraObject.AddComponent<Runtime::Camera>();
    auto& rig = cameraObject.AddComponent<Runtime::CameraRig2D>();
    Runtime::Transform& holder = Object("ProxyHolder", {10.0F, -3.0F});
    Runtime::Transform& proxy = Object("Proxy", {10.0F, -3.0F}, &holder);
    proxy.SetLocalRotation(30.0F);
    proxy.SetLocalScale({2.0F, 2.0F});
    rig.SetTarget(0, &proxy);

    ProCamera camera(ProCameraType::Dynamic, 5.0F, -5.0F, 5.0F, -5.0F);
    Runtime::Transform& target = Object("Location", {1.0F, 2.0F});
    camera.SetTarget(&target);
    camera.Process();
    // The holder at (10, -3) tells world and local coordinates apart: writing (1, 2) as a local
    // position would put the proxy at (11, -1) in the world.
    EXPECT_FLOAT_EQ(proxy.position().x, 1.0F);
    EXPECT_FLOAT_EQ(proxy.position().y, 2.0F);
    EXPECT_EQ(proxy.parent(), &holder);
    EXPECT_FLOAT_EQ(proxy.localRotation(), 30.0F);
    EXPECT_EQ(proxy.localScale(), Vector2(2.0F, 2.0F));
}

TEST_F(CameraStrategyTest, ProCameraWithoutATargetOrAProxyLeavesEverythingAlone) {
    Runtime::Transform& target = Object("Location", {3.0F, 3.0F});
    ProCamera camera(ProCameraType::Dynamic, 5.0F, -5.0F, 5.0F, -5.0F);
    EXPECT_FALSE(camera.target);

    // No rig on the main camera: said once, not every step.
    camera.SetTarget(&target);
    camera.Process();
    camera.Process();
    EXPECT_EQ(log.Lines(Runtime::LogLevel::Error).size(), 1U);

    Runtime::Transform& proxy = CameraWithProxy({-1.0F, -1.0F});
    // The target at (3, 3) lies within the bounds, so a strategy that still followed it would move
    // the proxy away from (-1, -1).
    camera.ClearTarget();
    camera.Process();
    EXPECT_EQ(proxy.position(), Vector2(-1.0F, -1.0F));

    // A destroyed target reads as none.
    camera.SetTarget(&target);
    Runtime::Destroy(target.gameObject());
    // The frame lets the destruction take effect before the strategy looks at its target again.
    engine->RunFrame();
    camera.Process();
    EXPECT_EQ(proxy.position(), Vector2(-1.0F, -1.0F));
}

TEST_F(CameraStrategyTest, DefaultCameraPutsTheMainCameraOnItsTarget) {
    Engine::Camera::DefaultCamera strategy;
    Runtime::Transform& target = Object("Location", {4.0F, -2.0F});
    strategy.SetTarget(&target);
    strategy.Process(); // no main camera yet: nothing to move, nothing thrown

    GameObject& cameraObject = scene().CreateGameObject("MainCamera");
    cameraObject.transform().SetPosition({1.0F, 1.0F});
    cameraObject.AddComponent<Runtime::Camera>();
    strategy.Process();
    EXPECT_EQ(cameraObject.transform().position(), Vector2(4.0F, -2.0F));
    // A position far outside the limits of 5 used for ProCamera above, so any clamping would show.
    target.SetPosition({-40.0F, 30.0F});
    strategy.Process();
    EXPECT_EQ(cameraObject.transform().position(), Vector2(-40.0F, 30.0F)) << "no bounds";
}

class CameraControlTest : public CameraStrategyTest {
protected:
    // The watcher and the target both start at the origin, so the target's distance from it is
    // simply the position a test gives it. The size of 5 is the value that the tests read as no
    // zoom.
    CameraControlTest() {
        GameObject& cameraObject = scene().CreateGameObject("MainCamera");
        camera = &cameraObject.AddComponent<Runtime::Camera>();
        camera->orthographicSize = 5.0F;
        target = &Object("Target", {0.0F, 0.0F});
        control = &Object("Watcher", {0.0F, 0.0F}).gameObject().AddComponent<CameraControl>();
        control->target = &target->gameObject();
        control->mainCamera = camera;
    }
    Runtime::Camera* camera = nullptr;
    Runtime::Transform* target = nullptr;
    CameraControl* control = nullptr;
};

// The expected sizes fit a line from 7 at 0 s to 17 at 3 s: 7 + 10 * 0.75 / 3 = 9.5 and 7 + 10 *
// 1.5 / 3 = 12. After 3 s the size holds at 17, so the case at 4 s gives the same value. At
// exactly 3.5 the camera is left alone.
struct ZoomCase {
    const char* name;
    float distance;
    float seconds; // since start
    float size;    // expected orthographic size (5 = untouched)
    const char* logged;
};

class CameraControlZoomTest : public CameraControlTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(CameraControlZoomTest, ZoomsOutOnlyBeyondTheThreshold) {
    const ZoomCase& c = GetParam();
    target->SetPosition({0.0F, -c.distance});
    // Waits on the component's own clock, since the size depends on it. One frame too many would
    // change the size by about 0.06, more than the 0.01 allowed below, so the small margin guards
    // against rounding.
    while (control->t + 1e-4F < c.seconds) {
        engine->RunFrame();
    }
    EXPECT_TRUE(log.Contains("dis : 3.5"));
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_NEAR(camera->orthographicSize, c.size, 0.01F);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, CameraControlZoomTest,
    ::testing::Values(ZoomCase{"AtTheThreshold", 3.5F, 1.5F, 5.0F, "realDistance : 3.5"},
                      ZoomCase{"BeyondAfterAQuarter", 3.6F, 0.75F, 9.5F, "realDistance : 3.6"},
                      ZoomCase{"BeyondHalfway", 3.6F, 1.5F, 12.0F, "realDistance : 3.6"},
                      ZoomCase{"BeyondAfterThreeSeconds", 8.0F, 4.0F, 17.0F, "realDistance : 8"}),
    [](const ::testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

TEST_F(CameraControlTest, ItsClockNeverResetsSoALateZoomJumpsToTheFarSize) {
    target->SetPosition({0.0F, 1.0F});
    // The clock runs on for 4 s while the target is near, past the 3 s that a zoom takes. The
    // first frame beyond the threshold therefore shows 17 at once and not a size near 7.
    RunSeconds(4.0);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0F);
    target->SetPosition({0.0F, 3.6F});
    engine->RunFrame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 17.0F);
}

TEST_F(CameraControlTest, WithoutATargetItSaysSoAndDoesNothing) {
    control->target = nullptr;
    RunSeconds(0.5);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "CameraControl on Watcher has no target"));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0F);
}

TEST_F(CameraStrategyTest, BackgroundTremblesWithinAHundredthKeepingX) {
    auto run = [this](std::uint64_t seed) {
        // Seeding comes before the objects are created and the frames run, so that both runs draw
        // the same numbers from the start.
        Runtime::Random::Seed(seed);
        Runtime::Transform& background = Object("Background", {2.0F, -5.0F});
        auto& jitter = Object("Jitter", {}).gameObject().AddComponent<BGController>();
        // The field named transform takes the object to be moved, here the background and not the
        // component's own object.
        jitter.transform = &background.gameObject();
        std::vector<float> ys;
        // Both start values lie on the wrong side of the expected range, so the first sample
        // replaces them.
        float lo = 0.0F;
        float hi = -10.0F;
        for (int i = 0; i < 200; ++i) {
            engine->RunFrame();
            EXPECT_FLOAT_EQ(background.position().x, 2.0F);
            ys.push_back(background.position().y);
            lo = std::min(lo, ys.back());
            hi = std::max(hi, ys.back());
        }
        // The stored position is still the starting one after 200 frames: each offset is applied
        // to it and does not add up into a drift.
        EXPECT_EQ(jitter.pos, Vector2(2.0F, -5.0F));
        EXPECT_GE(lo, -5.01F);
        EXPECT_LE(hi, -5.0F);
        EXPECT_GT(hi - lo, 0.008F) << "it does tremble";
        Runtime::Destroy(jitter.gameObject());
        Runtime::Destroy(background.gameObject());
        // Clears both objects before the next run, which creates its own under the same names.
        engine->RunFrame();
        return ys;
    };
    EXPECT_EQ(run(7), run(7)) << "the engine's seeded random drives it";
}

} // namespace
