#pragma once
#include <vector>

#include "runtime/render/display.h"

namespace Runtime {

class Canvas;
class GameObject;

/// Draws every active root canvas of the loaded scenes, lowest sorting order first, each in
/// hierarchy order (parents under children).
class UiRenderPass : public RenderPass {
public:
    void Draw(GameLoop& engine, Renderer& renderer) override;

private:
    // Reused every frame: drawing allocates nothing once they have grown.
    std::vector<Canvas*> _canvases;
    std::vector<GameObject*> _roots;
};

} // namespace Runtime
