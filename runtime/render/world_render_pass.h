#pragma once
#include <memory>
#include <vector>

#include "runtime/render/display.h"

namespace Runtime {

class ParticleSystem;
class SpriteRenderer;

/// Draws the main camera's background and every drawn SpriteRenderer and ParticleSystem of the
/// engine, lowest sortingOrder first, as one batch of triangles. Reuses its buffers: no allocation per frame
/// once they have grown. Register it before the UI pass. Main thread only.
class WorldRenderPass : public RenderPass {
public:
    /// Add to the display with Display::AddPass.
    WorldRenderPass();
    ~WorldRenderPass() override;

    void Draw(GameLoop& engine, Renderer& renderer) override;

    /// Sprites drawn by the last Draw (after culling).
    int lastDrawnCount() const { return _drawn; }

private:
    struct Batch;
    std::unique_ptr<Batch> _batch;
    std::vector<SpriteRenderer*> _order;
    std::vector<ParticleSystem*> _particleOrder;
    int _drawn = 0;
};

} // namespace Runtime
