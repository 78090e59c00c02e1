/*
 * Renders small scenes without a window and judges the resulting pixels. One test goes through a
 * saved PNG; the others draw a single shared scene with the software renderer and again with
 * offscreen GL requested, attaching a new display to the same engine each time so that only the
 * renderer changes. A true GL frame is compared with a tolerance and away from edges, while a
 * frame from the software fallback must match the software reference exactly.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/errors.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/render/camera.h"
#include "runtime/render/display.h"
#include "runtime/render/sprite_mask.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/world_render_pass.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/ui_factory.h"
#include "runtime/ui/ui_render_pass.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/pixel_grab.h"

namespace {

using KarvoTest::EngineTest;

TEST_F(EngineTest, OffscreenDisplayDrawsTheCanvasAndSavesAPng) {
    Runtime::DisplayConfig config;
    config.width = 320;
    config.height = 180;
    engine->AttachDisplay(std::make_unique<Runtime::Display>(config));
    engine->display()->AddPass(std::make_unique<Runtime::UiRenderPass>());
    engine->display()->SetClearColor(Runtime::Color::black());

    Runtime::Canvas& canvas = Runtime::UiFactory::CreateCanvas(engine->scenes().activeScene(), "Canvas");
    // The right half of the canvas in pure red.
    auto& image = Runtime::UiFactory::CreateImage(canvas.transform(), "Red", {0.75F, 0.5F}, {}, {960.0F, 1080.0F},
                                                  Runtime::Color(1.0F, 0.0F, 0.0F));
    ASSERT_NE(image.rectTransform(), nullptr);

    const std::string path = (std::filesystem::temp_directory_path() / "karvo_display_test.png").string();
    // A picture left by an earlier run would satisfy the existence check below even if nothing had
    // been saved.
    std::filesystem::remove(path);
    // Has to come before the frame: the request is carried out while that frame runs, and the file
    // is there when RunFrame returns.
    engine->display()->RequestScreenshot(path);
    engine->RunFrame();
    ASSERT_TRUE(std::filesystem::exists(path));

    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    // RGBA32 fixes the byte order in memory whatever format the PNG was loaded in, so byte 0 of a
    // pixel is its red.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    auto pixel = [&](int x, int y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond four
        // bytes a pixel.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        return row + x * 4;
    };
    EXPECT_EQ(rgba->w, 320);
    // The red image covers columns 160 to 319, so 40 and 280 lie well inside their halves and no
    // edge smoothing reaches them.
    EXPECT_EQ(pixel(40, 90)[0], 0) << "left half stays clear";
    EXPECT_EQ(pixel(280, 90)[0], 255) << "right half is red";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
}

// One scene drawn by whichever display is attached: world shapes under a camera, a UI panel with text.
class DisplayChoiceTest : public EngineTest {
public:
    // Public because OnEdge, a free function, needs the frame's size too.
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

protected:
    DisplayChoiceTest() {
        using Runtime::Color;
        using Runtime::SpriteShape;
        Runtime::Scene& scene = engine->scenes().activeScene();
        Runtime::GameObject& cameraObject = scene.CreateGameObject("Camera");
        auto& camera = cameraObject.AddComponent<Runtime::Camera>();
        // 180 pixels show 10 units, which makes 18 pixels a unit and a view about 17.8 units wide.
        camera.orthographicSize = 5.0F;
        camera.backgroundColor = Color::Hex(0x102030);
        // Rotated, rimmed and half-transparent shapes: the edges and blends the renderers must share.
        auto& box = Sprite({-5.0F, 1.0F}, SpriteShape::Rectangle, {2.0F, 3.0F}, Color(1.0F, 0.2F, 0.1F));
        box.transform().SetRotation(30.0F);
        // Under the rest and unmoving: from the second frame on it comes from the cached backdrop.
        box.isStatic = true;
        Sprite({0.0F, 0.0F}, SpriteShape::Circle, {4.0F, 4.0F}, Color(0.1F, 0.9F, 0.3F)).rimWidth = 0.4F;
        auto& limb = Sprite({4.5F, -1.0F}, SpriteShape::Capsule, {1.0F, 4.0F}, Color(0.2F, 0.3F, 1.0F));
        limb.transform().SetRotation(60.0F);
        Sprite({1.0F, 1.0F}, SpriteShape::Rectangle, {3.0F, 1.0F}, Color::white()).SetAlpha(0.5F);
        // A stain cut by a turned mask: GL cuts its atlas quad, the software renderer its geometry.
        Runtime::GameObject& wall = scene.CreateGameObject("Wall");
        wall.transform().SetPosition({-1.0F, -3.0F});
        wall.transform().SetRotation(20.0F);
        wall.AddComponent<Runtime::SpriteMask>().size = {3.0F, 1.5F};
        Sprite({-0.5F, -3.0F}, SpriteShape::Circle, {2.5F, 2.5F}, Color(0.9F, 0.1F, 0.8F)).maskInteraction =
            Runtime::SpriteMaskInteraction::VisibleInsideMask;

        Runtime::Transform& canvas = Runtime::UiFactory::CreateCanvas(scene, "Canvas").transform();
        Runtime::UiFactory::CreateImage(canvas, "Panel", {0.5F, 0.1F}, {}, {900.0F, 160.0F},
                                        Color(0.9F, 0.8F, 0.1F, 0.8F), 30.0F);
        Runtime::UiFactory::CreateText(canvas, "Label", "Round 3", {0.5F, 0.9F}, {}, {600.0F, 120.0F}, 80.0F,
                                       Color::white());
    }

    // Sets only what each shape needs; rotation, rim, mask and the static flag are set by the
    // caller through the returned reference.
    Runtime::SpriteRenderer& Sprite(Runtime::Vector2 position, Runtime::SpriteShape shape, Runtime::Vector2 size,
                                    Runtime::Color color) {
        Runtime::GameObject& o = engine->scenes().activeScene().CreateGameObject("Sprite");
        o.transform().SetPosition(position);
        auto& sprite = o.AddComponent<Runtime::SpriteRenderer>();
        sprite.shape = shape;
        sprite.size = size;
        sprite.color = color;
        return sprite;
    }

    /// Attaches a display of this kind and returns its second frame, read back as ARGB.
    std::vector<Uint32> Frame(bool offscreenGl, const std::string& renderDriver = {}) {
        Runtime::DisplayConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.offscreenGl = offscreenGl;
        config.renderDriver = renderDriver;
        config.fontPath = kFont;
        engine->AttachDisplay(std::make_unique<Runtime::Display>(config));
        engine->display()->AddPass(std::make_unique<Runtime::WorldRenderPass>());
        engine->display()->AddPass(std::make_unique<Runtime::UiRenderPass>());
        std::vector<Uint32> pixels;
        // Added last so that it reads the picture after the world and the UI have been drawn into
        // it.
        engine->display()->AddPass(std::make_unique<KarvoTest::PixelGrab>(pixels));
        // The first frame is there for its effect on the backdrop; the second, with the static box
        // taken from the cache, is the one kept, so the comparison covers that path as well.
        engine->RunFrame();
        engine->RunFrame();
        return pixels;
    }

    static constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// The largest difference in any one colour channel, not their sum. The shifts 0, 8 and 16 reach
// blue, green and red; alpha, in the top byte, is ignored. For 0xFF102030 and 0xFF10282F the gaps
// are 1, 8 and 0, so the result is 8, which still counts as equal under kRounding.
int ChannelGap(Uint32 a, Uint32 b) {
    int gap = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFFU) - static_cast<int>((b >> shift) & 0xFFU)));
    }
    return gap;
}

// Blend rounding differs by a step or two between the renderers.
constexpr int kRounding = 8;

/// A pixel within two of a colour change in the frame: where two rasterisers may disagree (GL
/// filters a shape's smoothed edge, the software renderer takes the nearest texel).
bool OnEdge(const std::vector<Uint32>& frame, int x, int y) {
    const Uint32 centre = frame[static_cast<std::size_t>(y * DisplayChoiceTest::kWidth + x)];
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            // Clamping repeats the border pixels for neighbours outside the frame, which keeps the
            // index in range and adds no false edge there.
            const int nx = std::clamp(x + dx, 0, DisplayChoiceTest::kWidth - 1);
            const int ny = std::clamp(y + dy, 0, DisplayChoiceTest::kHeight - 1);
            if (ChannelGap(frame[static_cast<std::size_t>(ny * DisplayChoiceTest::kWidth + nx)], centre) > kRounding) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(DisplayChoiceTest, OffscreenGlDrawsWhatTheSoftwareRendererDraws) {
    const std::vector<Uint32> software = Frame(false);
    ASSERT_EQ(engine->display()->driverName(), "software");
    const std::vector<Uint32> gl = Frame(true);
    if (engine->display()->driverName() == "software") {
        // No GL on this machine: the fallback must say so once and still draw.
        EXPECT_EQ(log.Lines(Runtime::LogLevel::Warning).size(), 1U);
        EXPECT_TRUE(log.Contains(Runtime::LogLevel::Warning, "Offscreen GL unavailable"));
        EXPECT_EQ(gl, software);
        // The skip also leaves the test function, so the GL expectations below run only when GL
        // was really used.
        GTEST_SKIP() << "no GL here; the software fallback was checked";
    }
    EXPECT_EQ(engine->display()->driverName(), "opengl");
    EXPECT_FALSE(engine->display()->windowed()) << "an offscreen frame is never paced like a window";
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Warning).empty());
    // Asserted rather than expected, since the loops below index both frames by this size.
    ASSERT_EQ(gl.size(), software.size());
    ASSERT_EQ(gl.size(), static_cast<std::size_t>(kWidth * kHeight));

    // Shape edges may land two pixels apart; away from them the frames agree up to blend rounding.
    int mismatches = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Edges are looked up in the software frame alone. A shape that GL left out, or drew
            // where none belongs, therefore still counts wherever the software picture is flat.
            if (ChannelGap(gl[y * kWidth + x], software[y * kWidth + x]) > kRounding && !OnEdge(software, x, y)) {
                ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "pixels away from any edge differ";

    // Asked for while the offscreen GL display is still attached, which is the state in which a
    // window has to be refused.
    Runtime::DisplayConfig window;
    window.windowed = true;
    EXPECT_THROW(Runtime::Display{window}, Runtime::Error) << "a window now would open on the offscreen driver";
}

// Both cases name a render driver that cannot serve, so the fallback is exercised even on a
// machine where GL works. The reason in the warning tells them apart: one name is unknown, the
// other exists but does not draw with GL.
TEST_F(DisplayChoiceTest, OffscreenGlFallsBackToSoftwareWithOneWarning) {
    struct Case {
        const char* renderDriver;
        const char* reason;
    };
    const Case cases[] = {
        {"metal", "no render driver \"metal\""},
        {"software", "\"software\" does not draw with GL"},
    };
    const std::vector<Uint32> software = Frame(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderDriver);
        // Without this the count below would include the warning of the case before.
        log.Clear();
        const std::vector<Uint32> frame = Frame(true, c.renderDriver);
        EXPECT_EQ(engine->display()->driverName(), "software");
        const std::vector<std::string> warnings = log.Lines(Runtime::LogLevel::Warning);
        // Must stop the test on failure, because warnings[0] is read next.
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_NE(warnings[0].find("Offscreen GL unavailable"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
        // No tolerance here: the same renderer draws both frames, so every pixel has to agree.
        EXPECT_EQ(frame, software) << "the fallback draws the software frame";
    }
}

} // namespace
