/*
 * Attaches a small display to the test engine with two passes, the world first and the pixel copy
 * second, so the buffer holds the drawn world. Tests place sprites, run frames and read colours
 * back by position. Until a frame has been drawn the buffer is empty and no pixel may be read.
 */
#pragma once
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/render/display.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/world_render_pass.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/pixel_grab.h"

namespace KarvoTest {

/// An engine drawing its world to a 320×180 output whose pixels each frame lands in `pixels`.
class WorldDrawTest : public EngineTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    WorldDrawTest() {
        Runtime::DisplayConfig config;
        config.width = kWidth;
        config.height = kHeight;
        engine->AttachDisplay(std::make_unique<Runtime::Display>(config));
        auto pass = std::make_unique<Runtime::WorldRenderPass>();
        // Taken before the move, because the display owns the pass from then on.
        world = pass.get();
        engine->display()->AddPass(std::move(pass));
        engine->display()->AddPass(std::make_unique<PixelGrab>(pixels));
    }

    Runtime::SpriteRenderer& Sprite(Runtime::Vector2 position, Runtime::SpriteShape shape, Runtime::Vector2 size,
                                    Runtime::Color color, int order = 0) {
        Runtime::GameObject& o = engine->scenes().activeScene().CreateGameObject("Sprite");
        o.transform().SetPosition(position);
        auto& s = o.AddComponent<Runtime::SpriteRenderer>();
        s.shape = shape;
        s.size = size;
        s.color = color;
        s.sortingOrder = order;
        return s;
    }

    /// 0xRRGGBB of a pixel of `image`.
    static Uint32 PixelOf(const std::vector<Uint32>& image, int x, int y) {
        // Rows are kWidth pixels long, so (10, 2) is index 650. The mask drops alpha, turning
        // 0xFFFF0000 into 0xFF0000. Both coordinates must lie inside the image.
        return image[static_cast<std::size_t>(y * kWidth + x)] & 0xFFFFFFU;
    }
    /// 0xRRGGBB of a pixel of the last frame.
    Uint32 At(int x, int y) const { return PixelOf(pixels, x, y); }

    // The grab pass refers to this vector and refills it on each draw, so comparing two frames
    // needs a copy of the first.
    std::vector<Uint32> pixels;
    Runtime::WorldRenderPass* world = nullptr;
};

} // namespace KarvoTest
