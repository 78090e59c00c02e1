#pragma once
#include <vector>

#include <SDL.h>

#include "runtime/core/color.h"
#include "runtime/core/vector2.h"

namespace Runtime {

class MaskClipper;
class ParticleSystem;
class ShapeAtlas;
struct AtlasRegion;
class SpriteRenderer;

/// World units to output pixels (y down): pixel = origin + (world − centre) · ppu, y flipped.
struct WorldView {
    /// Output pixel where `centre` lands.
    Vector2 origin;
    /// World point at `origin`.
    Vector2 centre;
    /// Output pixels per world unit.
    float ppu = 1.0F;
    /// Output pixels drawn: sprites wholly outside are culled.
    float minX = 0.0F, minY = 0.0F, maxX = 0.0F, maxY = 0.0F;

    SDL_FPoint ToPixels(Vector2 world) const {
        return {origin.x + (world.x - centre.x) * ppu, origin.y - (world.y - centre.y) * ppu};
    }
};

/// Turns sprites and particles into one list of textured triangles on a ShapeAtlas: a sprite
/// the atlas holds is one quad, a larger one (platforms, sky bands) a few fat triangles on the
/// atlas's white texel. Buffers are reused: no allocation per frame once they have grown.
/// Main thread only.
class SpriteBatch {
public:
    /// Starts an empty batch on `atlas` (null: every shape as geometry, drawn untextured);
    /// `masks` cuts the sprites that show only inside sprite masks (null: they show nowhere),
    /// as atlas quads when `cutQuads` (fewest triangles), else as geometry (the software
    /// renderer fills that faster).
    void Begin(ShapeAtlas* atlas, MaskClipper* masks = nullptr, bool cutQuads = true);
    /// A filled rectangle in output pixels.
    void FillRect(float x0, float y0, float x1, float y1, Color color);
    /// Appends the sprite as seen through `view`; false when it is culled or cannot be drawn.
    bool Sprite(const SpriteRenderer& sprite, const WorldView& view);
    void Particles(const ParticleSystem& system, const WorldView& view);
    /// Draws the batch on the renderer's current target.
    void Submit(SDL_Renderer* renderer);
    std::size_t vertexCount() const { return _vertices.size(); }

private:
    struct Affine {
        float a, b, c, d, tx, ty;
        SDL_FPoint operator()(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    };

    void Triangle(SDL_FPoint p0, SDL_FPoint p1, SDL_FPoint p2, SDL_Color c);
    /// Corners p0..p3 in order around the quad, on the region's corners (u0,v0) (u1,v0) (u1,v1)
    /// (u0,v1), as the triangles p0 p1 p2 and p0 p2 p3 (the mask clipper reads them so).
    void TexturedQuad(SDL_FPoint p0, SDL_FPoint p1, SDL_FPoint p2, SDL_FPoint p3, SDL_Color tint, const AtlasRegion& region);
    void Fan(const std::vector<Vector2>& contour, Vector2 centre, const Affine& m, SDL_Color c);
    void Ring(const std::vector<Vector2>& out, const std::vector<Vector2>& in, const Affine& m, SDL_Color c);
    /// The sprite as one atlas quad; false when the atlas cannot hold it.
    bool AtlasQuad(const SpriteRenderer& s, const Affine& m, float texelsPerUnit, Vector2 half, float radius, float rim);
    void Geometry(const SpriteRenderer& s, const Affine& m, float pixelsPerUnit, Vector2 half, float radius, float rim);
    /// A white disc of about `radiusPixels` from the atlas; null without one.
    const AtlasRegion* Disc(float radiusPixels);

    ShapeAtlas* _atlas = nullptr;
    MaskClipper* _masks = nullptr;
    bool _cutQuads = true;
    SDL_FPoint _white{0.0F, 0.0F};
    std::vector<SDL_Vertex> _vertices;
    std::vector<Vector2> _outer;
    std::vector<Vector2> _inner;
};

} // namespace Runtime
