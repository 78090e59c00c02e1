#pragma once
#include "runtime/render/display.h"

namespace Runtime {

/// Draws every active root canvas of the loaded scenes, lowest sorting order first, each in
/// hierarchy order (parents under children).
class UiRenderPass : public RenderPass {
public:
    void Draw(GameLoop& engine, Renderer& renderer) override;
};

} // namespace Runtime
