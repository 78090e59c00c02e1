#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/core/vector2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Runtime {

/// A procedural shape as the atlas draws it, in texels: a rounded box (rectangles, circles and
/// capsules are rounded boxes) or a polygon, with an optional rim inside its edge and a lit band
/// along its top. Colours are baked in; a draw tints the texels further (alpha fades).
struct ShapeSpec {
    enum class Kind : std::uint8_t { RoundedBox, Polygon };
    Kind kind = Kind::RoundedBox;
    /// Half extents and corner radius (rounded box), texels.
    Vector2 half;
    float radius = 0.0F;
    /// Rim thickness inside the edge, texels; 0 draws none.
    float rim = 0.0F;
    Color fill = Color::white();
    Color rimColor = Color::white();
    /// A lit band under the top rim (rounded box), in `highlightColor`.
    bool highlight = false;
    Color highlightColor = Color::white();
    /// Polygon outline (texels, around the centre) and the fraction its rim contour keeps of each
    /// point's distance from the centroid; `points` stays owned by the caller.
    const Vector2* points = nullptr;
    int pointCount = 0;
    float rimShrink = 1.0F;
};

/// Where a cached shape lies: texture coordinates of its rectangle, and that rectangle's half
/// size in texels around the shape's centre (a little larger than the shape: edges are smoothed).
struct AtlasRegion {
    float u0, v0, u1, v1;
    Vector2 half;
};

/// Rasterises procedural shapes once, with smoothed edges, into one texture, so a sprite is one
/// textured quad instead of a fan of thin triangles every frame, and everything the world draws
/// goes out in one batch (plain triangles use the atlas's white texel). Shapes too large for it
/// are refused (draw them as geometry). When it fills up it starts over at the next frame.
/// Main thread only.
class ShapeAtlas {
public:
    /// Largest side, texels, of a shape it takes.
    static constexpr int kMaxShapeSide = 256;

    explicit ShapeAtlas(SDL_Renderer* renderer);
    ~ShapeAtlas();
    ShapeAtlas(const ShapeAtlas&) = delete;
    ShapeAtlas& operator=(const ShapeAtlas&) = delete;

    /// The shape's region, rasterising it on first use; null when it is too large, degenerate, or
    /// the atlas is full this frame. `key` identifies the shape description (equal keys, equal shapes).
    const AtlasRegion* Find(std::uint64_t key, const ShapeSpec& spec);
    /// Texture coordinates of an opaque white texel.
    float whiteU() const { return _whiteU; }
    float whiteV() const { return _whiteV; }
    /// The atlas texture (made on first use); null when it cannot be made.
    SDL_Texture* texture();
    /// Drops every shape if the atlas filled up (call between frames).
    void BeginFrame();
    int shapeCount() const { return static_cast<int>(_regions.size()); }

private:
    bool Ensure();
    bool Place(int w, int h, int& x, int& y);
    /// Into _scratch: the shape's w × h texels inside a one-texel clear border.
    void Rasterise(const ShapeSpec& spec, int w, int h);
    void Reset();

    SDL_Renderer* _renderer;
    SDL_Texture* _texture = nullptr;
    std::vector<std::uint32_t> _scratch;
    std::unordered_map<std::uint64_t, AtlasRegion> _regions;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfH = 0;
    bool _full = false;
    bool _failed = false;
    float _whiteU = 0.0F;
    float _whiteV = 0.0F;
};

/// Key-building helpers: fold values into a 64-bit FNV-1a hash.
struct ShapeKey {
    std::uint64_t value = 1469598103934665603ULL;
    ShapeKey& Add(std::uint64_t bits) {
        for (int i = 0; i < 8; ++i) {
            value = (value ^ ((bits >> (8 * i)) & 0xFFU)) * 1099511628211ULL;
        }
        return *this;
    }
    /// A length quantised to 1/64 texel.
    ShapeKey& Add(float v) {
        return Add(static_cast<std::uint64_t>(std::isfinite(v) ? static_cast<std::int64_t>(std::clamp(v, -1e9F, 1e9F) * 64.0F) : 0));
    }
    ShapeKey& Add(Color c);
    ShapeKey& Add(const ShapeSpec& spec);
};

} // namespace Runtime
