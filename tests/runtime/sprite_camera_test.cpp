/*
 * Checks the camera's mapping between world and screen, and compares single pixels of rendered
 * frames with colours worked out by hand. The drawing tests place sprites in the active scene, run
 * a frame and then read the picture from the fixture. The expected positions depend on the scale
 * that the camera's size sets, and on world y pointing up while pixel rows count downwards. A
 * change to the camera's size or background in the fixture therefore moves or recolours what the
 * checks expect.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <limits>
#include <vector>

#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/render/camera.h"
#include "runtime/render/display.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite_mask.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/world_render_pass.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/world_draw_fixture.h"

namespace {

using KarvoTest::EngineTest;
using Runtime::Camera;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::SpriteRenderer;
using Runtime::SpriteShape;
using Runtime::Vector2;

// The size is half the visible height in world units: 5 shows 10 units from bottom to top.
Camera& MakeCamera(Runtime::Scene& scene, Vector2 position, float size) {
    GameObject& o = scene.CreateGameObject("Camera");
    o.transform().SetPosition(position);
    auto& camera = o.AddComponent<Camera>();
    camera.orthographicSize = size;
    return camera;
}

struct MappingCase {
    Vector2 world;
    Vector2 screen;
};

class CameraMappingTest : public EngineTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(CameraMappingTest, MapsWorldToScreenPixelsAndBack) {
    // The logical view's 1080 px for 10 units: 108 px per unit, the camera's position at its centre.
    Camera& camera = MakeCamera(engine->scenes().activeScene(), {2.0F, 1.0F}, 5.0F);
    const Vector2 screen = camera.WorldToScreenPoint(GetParam().world);
    EXPECT_NEAR(screen.x, GetParam().screen.x, 1e-3F);
    EXPECT_NEAR(screen.y, GetParam().screen.y, 1e-3F);
    const Vector2 back = camera.ScreenToWorldPoint(GetParam().screen);
    EXPECT_NEAR(back.x, GetParam().world.x, 1e-4F);
    EXPECT_NEAR(back.y, GetParam().world.y, 1e-4F);
}

// Screen x is 960 + (x - 2) * 108 and screen y is 540 - (y - 1) * 108. So (3, 1) gives (1068,
// 540), and (2, 6), five units up, gives 540 - 540 = 0, the top edge. The last case is the bottom
// left corner: 960 px left of the centre and five units down.
INSTANTIATE_TEST_SUITE_P(Points, CameraMappingTest,
                         ::testing::Values(MappingCase{{2.0F, 1.0F}, {960.0F, 540.0F}}, MappingCase{{3.0F, 1.0F}, {1068.0F, 540.0F}},
                                           MappingCase{{2.0F, 6.0F}, {960.0F, 0.0F}},
                                           MappingCase{{2.0F - 960.0F / 108.0F, -4.0F}, {0.0F, 1080.0F}}));

TEST_F(EngineTest, MainCameraIsTheFirstActiveOne) {
    Runtime::Scene& scene = engine->scenes().activeScene();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera(scene, {}, 5.0F);
    Camera& second = MakeCamera(scene, {}, 5.0F);
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    // Turning the first camera back on puts it behind the second in the order, so the second stays
    // main until it is disabled.
    first.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &second) << "enable order decides";
    second.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    const Runtime::Bounds view = first.viewBounds();
    EXPECT_NEAR(view.size().y, 10.0F, 1e-5F);
    EXPECT_NEAR(view.size().x, 10.0F * 1280.0F / 720.0F, 1e-4F);
}

// Adds a camera to the drawing fixture, so that a world point (x, y) lands on pixel (160 + 18x, 90
// - 18y).
class SpriteRenderTest : public KarvoTest::WorldDrawTest {
protected:
    SpriteRenderTest() {
        // 18 px per unit; the world origin at the centre pixel (160, 90).
        Camera& camera = MakeCamera(engine->scenes().activeScene(), {}, 5.0F);
        camera.backgroundColor = Color::Hex(0x000033);
    }
};

TEST_F(SpriteRenderTest, DrawsShapesRotatedInSortingOrderWithRimsAndAlpha) {
    Sprite({-5.0F, 0.0F}, SpriteShape::Rectangle, {2.0F, 2.0F}, Color(1.0F, 0.0F, 0.0F));
    // Drawn before the circle it covers, but higher in sorting order.
    Sprite({0.0F, 0.0F}, SpriteShape::Rectangle, {1.0F, 1.0F}, Color(1.0F, 1.0F, 0.0F), 5);
    auto& head = Sprite({0.0F, 0.0F}, SpriteShape::Circle, {4.0F, 4.0F}, Color(0.0F, 1.0F, 0.0F));
    // The radius is 2 units, 36 px, and the rim takes the outer 9 px. The check 20 px out
    // therefore hits the fill, the one 32 px out the rim, and the one at (34, 34), about 48 px
    // out, the background.
    head.rimWidth = 0.5F;
    auto& limb = Sprite({5.0F, 0.0F}, SpriteShape::Capsule, {1.0F, 4.0F}, Color(0.0F, 0.0F, 1.0F));
    // After the turn the capsule reaches 36 px to either side of x = 250 but just 9 px up and
    // down, so 30 px sideways is inside and 25 px up is outside.
    limb.transform().SetRotation(90.0F);
    auto& hidden = Sprite({-5.0F, 3.5F}, SpriteShape::Rectangle, {1.0F, 1.0F}, Color::white());
    hidden.visible = false;
    auto& ghost = Sprite({5.0F, 3.5F}, SpriteShape::Rectangle, {1.0F, 1.0F}, Color::white());
    // Half of 255 over red 0 gives about 128; over the background's blue of 51 it gives (255 + 51)
    // / 2 = 153.
    ghost.SetAlpha(0.5F);
    // Far outside the picture, whose half width is under 9 units. The two sprites after it carry a
    // NaN and an infinity, so of the nine sprites five remain to be drawn.
    Sprite({40.0F, 0.0F}, SpriteShape::Circle, {1.0F, 1.0F}, Color::white());
    Sprite({0.0F, 4.0F}, SpriteShape::Capsule, {std::numeric_limits<float>::quiet_NaN(), 1.0F}, Color::white());
    Sprite({0.0F, 4.0F}, SpriteShape::Polygon, {}, Color::white()).points = {{0.0F, 0.0F}, {std::numeric_limits<float>::infinity(), 1.0F}, {1.0F, 0.0F}};

    engine->RunFrame();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
    EXPECT_EQ(At(2, 2), 0x000033U) << "the camera's background";
    EXPECT_EQ(At(70, 90), 0xFF0000U) << "rectangle";
    EXPECT_EQ(At(160, 90), 0xFFFF00U) << "the higher sorting order on top";
    EXPECT_EQ(At(160 + 20, 90), 0x00FF00U) << "circle fill";
    EXPECT_EQ(At(160, 90 - 32), 0x008C00U) << "circle rim, a darker shade of the fill";
    EXPECT_EQ(At(160 + 34, 90 + 34), 0x000033U) << "outside the circle's curve";
    EXPECT_EQ(At(250 + 30, 90), 0x0000FFU) << "the capsule lies along x after a 90° turn";
    EXPECT_EQ(At(250, 90 - 25), 0x000033U);
    EXPECT_EQ(At(70, 27), 0x000033U) << "hidden sprite";
    const Uint32 ghostPixel = At(250, 27);
    EXPECT_NEAR(static_cast<int>(ghostPixel >> 16), 128, 2) << "half-transparent white over the background";
    EXPECT_NEAR(static_cast<int>(ghostPixel & 0xFF), 153, 2);
    EXPECT_EQ(world->lastDrawnCount(), 5) << "hidden, offscreen and non-finite sprites are skipped";
}

TEST_F(SpriteRenderTest, PresetsDrawLimbsHeadsAndPlatformsWithDarkerEdges) {
    auto& platform = Sprite({0.0F, -3.0F}, SpriteShape::Rectangle, {}, {});
    platform.MakePlatform({12.0F, 1.0F}, Color::Hex(0x6A8C4E));
    auto& limb = Sprite({-3.0F, 1.0F}, SpriteShape::Rectangle, {}, {});
    limb.MakeLimb(3.0F, 0.6F, Color::Hex(0xE0E0E0));
    auto& head = Sprite({3.0F, 1.0F}, SpriteShape::Rectangle, {}, {});
    head.MakeHead(2.0F, Color::Hex(0xE0E0E0));
    engine->RunFrame();

    auto brightness = [&](int x, int y) {
        const Uint32 p = At(x, y);
        return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
    };
    // Platform: y from -3.5 to -2.5 world → rows 135 to 153.
    EXPECT_LT(brightness(160, 152), brightness(160, 147)) << "darker rim at the bottom edge";
    EXPECT_GT(brightness(160, 137), brightness(160, 147)) << "lit band under the top rim";
    // Limb: x from -3.3 to -2.7 → columns 100.6 to 111.4; its rim is darker than its middle.
    EXPECT_LT(brightness(101, 72), brightness(106, 72));
    // The background is 0x000033 (brightness 51); the smoothed edge, a pixel away, may tint it.
    EXPECT_LT(brightness(101, 45), (51 + brightness(101, 72)) / 2) << "the round end stops short of the limb's box corner";
    // The head's radius is 18 px, so 17 px left of its centre is just inside the edge.
    EXPECT_LT(brightness(214 - 17, 72), brightness(214, 72)) << "head rim";
}

// Smoothed edges fade the shape's own colour out: a white disc and a turned white limb on a
// white background leave every pixel white, with no dark fringe.
TEST_F(SpriteRenderTest, SmoothedEdgesNeverDarkenTowardBlack) {
    Camera::main()->backgroundColor = Color::white();
    Sprite({-3.0F, 0.0F}, SpriteShape::Circle, {2.5F, 2.5F}, Color::white());
    // The turn makes the long edges cross pixels at a slant, so that many pixels are partly
    // covered and have to be blended.
    Sprite({3.0F, 0.0F}, SpriteShape::Capsule, {0.7F, 3.0F}, Color::white()).transform().SetRotation(30.0F);
    engine->RunFrame();
    int darker = 0;
    for (const Uint32 p : pixels) {
        // Masks off the top byte so that just the colour counts.
        darker += (p & 0xFFFFFFU) != 0xFFFFFFU ? 1 : 0;
    }
    EXPECT_EQ(darker, 0);
}

} // namespace

namespace {

// A masked sprite shows only inside the masks, whatever their turn; unmasked sprites and the
// rest of the picture are left alone, and with no mask left a masked sprite shows nowhere.
TEST_F(SpriteRenderTest, AMaskedSpriteShowsOnlyInsideTheSpriteMasks) {
    GameObject& wall = engine->scenes().activeScene().CreateGameObject("Wall");
    wall.transform().SetRotation(45.0F);
    auto& mask = wall.AddComponent<Runtime::SpriteMask>();
    mask.size = {2.0F, 2.0F};
    // Covers x from -1 to 3 and y from -2 to 2, so the three probes below lie in the sprite and
    // differ in where they stand to the mask.
    auto& stain = Sprite({1.0F, 0.0F}, SpriteShape::Rectangle, {4.0F, 4.0F}, Color(1.0F, 0.0F, 0.0F), 5);
    stain.maskInteraction = Runtime::SpriteMaskInteraction::VisibleInsideMask;
    Sprite({-4.0F, 0.0F}, SpriteShape::Rectangle, {1.0F, 1.0F}, Color(0.0F, 1.0F, 0.0F));

    auto px = [](float x, float y) { return std::pair<int, int>{160 + static_cast<int>(x * 18.0F), 90 - static_cast<int>(y * 18.0F)}; };
    engine->RunFrame();
    const auto [inX, inY] = px(1.2F, 0.0F);      // inside the turned square (|x| + |y| < 1.41)
    const auto [cornerX, cornerY] = px(0.9F, 0.9F); // in the sprite, outside the turned square
    const auto [farX, farY] = px(2.5F, 0.0F);     // in the sprite, far from the mask
    EXPECT_EQ(At(inX, inY), 0xFF0000U);
    EXPECT_EQ(At(cornerX, cornerY), 0x000033U);
    EXPECT_EQ(At(farX, farY), 0x000033U);
    EXPECT_EQ(At(160 - 72, 90), 0x00FF00U) << "an unmasked sprite draws whole";

    mask.SetEnabled(false);
    engine->RunFrame();
    EXPECT_EQ(At(inX, inY), 0x000033U) << "no mask, nothing shows";
}

} // namespace
