#pragma once
#include <SDL.h>

#include <vector>

#include "runtime/render/display.h"
#include "runtime/render/renderer.h"

namespace KarvoTest {

/// A render pass that copies the frame's pixels (ARGB) before it is presented.
class PixelGrab : public Runtime::RenderPass {
public:
    explicit PixelGrab(std::vector<Uint32>& out) : _out(out) {}
    void Draw(Runtime::GameLoop&, Runtime::Renderer& renderer) override {
        _out.assign(static_cast<std::size_t>(renderer.width() * renderer.height()), 0);
        SDL_RenderReadPixels(renderer.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, _out.data(), renderer.width() * 4);
    }

private:
    std::vector<Uint32>& _out;
};

} // namespace KarvoTest
