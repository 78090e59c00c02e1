/*
 * Draws the joypad template through the UI pass and checks the colours that come out at chosen
 * points. The fixture attaches a display with two passes, the UI and a grab into `frame`, and At
 * turns a canvas point into an index of that buffer. A sample shows the last frame run, so each
 * change to the pad needs a RunFrame before it is read.
 */
#include <memory>
#include <vector>

#include "content/ui/joy_pad_template.h"
#include "game/ui/joy_pad.h"
#include "game/ui/virtual_pointer.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/io/resources.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_render_pass.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/pixel_grab.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

struct Rgb {
    int r, g, b;
};

class JoyPadRenderTest : public KarvoTest::EngineTest {
protected:
    JoyPadRenderTest() {
        Runtime::DisplayConfig config;
        config.width = kW;
        config.height = kH;
        engine->AttachDisplay(std::make_unique<Runtime::Display>(config));
        engine->display()->AddPass(std::make_unique<Runtime::UiRenderPass>());
        // Added after the UI pass so that the grabbed pixels include what the UI has drawn.
        engine->display()->AddPass(std::make_unique<KarvoTest::PixelGrab>(frame));
        engine->display()->SetClearColor(kClear);
    }

    /// The output pixel at a canvas point of `canvas` (canvases work in the logical view).
    Rgb At(const Runtime::Canvas& canvas, Runtime::Vector2 canvasPoint) const {
        // The point goes from canvas to screen to output, then to a row-major index. Output (10.6,
        // 2.3) is cut to column 10 of row 2, which is 2 * 1280 + 10 = 2570. The point must lie
        // within the output, as nothing clamps it.
        const Runtime::Vector2 p = Runtime::ViewFit::Of(engine->viewSize(), kW, kH).ToOutput(canvas.ToScreen(canvasPoint));
        const Uint32 argb = frame[static_cast<std::size_t>(static_cast<int>(p.y) * kW + static_cast<int>(p.x))];
        return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
    }

    // The three channels differ (0x50, 0x60, 0x70), and the checks on the base and the outside
    // point are measured against them.
    static constexpr Runtime::Color kClear = Runtime::Color::Hex(0x506070);
    std::vector<Uint32> frame;
};

TEST_F(JoyPadRenderTest, TheTemplateDrawsABaseOverTheSceneAHandleAndTheLitArrowOnTop) {
    Karvo::Content::RegisterJoyPad();
    Runtime::GameObject& root = Runtime::Resources::Instantiate(Karvo::Content::kJoyPadPath);
    auto* pad = root.GetComponent<Engine::UI::JoyPad>();
    ASSERT_NE(pad, nullptr);
    engine->RunFrame();
    const Runtime::Canvas* canvas = pad->canvas();
    ASSERT_NE(canvas, nullptr);
    const Runtime::Vector2 centre = pad->background->WorldPosition();
    const float radius = pad->background->size().x / 2.0F;

    const Rgb handle = At(*canvas, centre);
    EXPECT_GT(handle.r + handle.g + handle.b, 3 * 200) << "a bright handle in the middle";
    const Rgb base = At(*canvas, centre + Runtime::Vector2{-radius * 0.65F, 0});
    EXPECT_LT(base.r, 0x50) << "the base darkens the scene";
    EXPECT_GT(base.b, 0x20) << "...but lets it show through";
    const Rgb outside = At(*canvas, centre + Runtime::Vector2{radius * 1.2F, 0});
    EXPECT_EQ(outside.r, 0x50) << "the touch area itself is invisible";

    // Steered right: the handle moves over the right arrow, which lights above it.
    Engine::UI::VirtualPointer pointer(*pad);
    pointer.Hold({1, 0});
    engine->RunFrame();
    engine->RunFrame();
    ASSERT_TRUE(pad->right->activeSelf());
    const Runtime::Vector2 arrow = pad->right->GetComponent<Runtime::RectTransform>()->WorldPosition();
    const Rgb lit = At(*canvas, arrow);
    // The scene's red is 0x50, which is 80, so a red above 200 cannot be the bare background.
    EXPECT_GT(lit.r, 200);
    EXPECT_LT(lit.b, 140) << "yellow";
}

} // namespace
