#pragma once
#include <memory>
#include <vector>

#include "runtime/render/display.h"

namespace Runtime {

class BackdropCache;
class MaskClipper;
class ParticleSystem;
class SpriteBatch;
class SpriteRenderer;

/// Draws the main camera's background and every drawn SpriteRenderer and ParticleSystem of the
/// engine, lowest sortingOrder first, as one batch of textured triangles on the renderer's shape
/// atlas. Static sprites under everything that moves come from a cached backdrop; masked sprites
/// are cut to the sprite masks. Reuses its
/// buffers: no allocation per frame once they have grown. Register it before the UI pass.
/// Main thread only.
class WorldRenderPass : public RenderPass {
public:
    /// Add to the display with Display::AddPass.
    WorldRenderPass();
    ~WorldRenderPass() override;

    void Draw(GameLoop& engine, Renderer& renderer) override;

    /// Sprites drawn by the last Draw (after culling), not counting those in the backdrop.
    int lastDrawnCount() const { return _drawn; }
    /// Static sprites the last Draw took from the backdrop instead.
    int lastBackdropCount() const { return _backdropped; }
    const BackdropCache& backdrop() const { return *_backdrop; }

private:
    std::unique_ptr<SpriteBatch> _batch;
    std::unique_ptr<BackdropCache> _backdrop;
    std::unique_ptr<MaskClipper> _masks;
    std::vector<SpriteRenderer*> _order;
    std::vector<SpriteRenderer*> _static;
    std::vector<ParticleSystem*> _particleOrder;
    int _drawn = 0;
    int _backdropped = 0;
};

} // namespace Runtime
