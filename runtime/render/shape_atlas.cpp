/*
 * Rasterises small shapes on the CPU and packs them into one texture, so that a repeated shape
 * costs only a lookup. Find looks up a key and, on a miss, sizes the shape, reserves a cell with
 * Place, fills _scratch with Rasterise and uploads it. Cells fill shelves from left to right and
 * top to bottom; when one no longer fits, _full blocks new shapes until BeginFrame clears the
 * packing. Callers must handle a null region, which means that the shape has to be drawn another
 * way. Edges come from signed distances, negative inside, turned into coverage.
 */
#include "runtime/render/shape_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/log.h"
#include "runtime/core/math_util.h"

namespace Runtime {
namespace {

constexpr int kSide = 1024;
// Texels around a shape's edge for its smoothed fringe.
constexpr float kFringe = 1.5F;
// The white block in the top-left corner.
constexpr int kWhite = 4;

// For half (10,5) and radius 2, the point (12,0) gives q = (4,-3) and a distance of 4 - 2 = 2; the
// centre gives q = (-8,-3) and -3 - 2 = -5.
float RoundedBoxDistance(Vector2 p, Vector2 half, float radius) {
    radius = std::clamp(radius, 0.0F, std::min(half.x, half.y));
    const float qx = std::fabs(p.x) - half.x + radius;
    const float qy = std::fabs(p.y) - half.y + radius;
    const float outside = std::sqrt(std::max(qx, 0.0F) * std::max(qx, 0.0F) + std::max(qy, 0.0F) * std::max(qy, 0.0F));
    return outside + std::min(std::max(qx, qy), 0.0F) - radius;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // Clamping t measures to the nearer end when p projects beyond the segment. Two equal points
    // give t = 0, so the result is the distance to that point.
    const float t = len2 > 0.0F ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0F, 1.0F) : 0.0F;
    return (p - (a + ab * t)).magnitude();
}

/// Signed distance to the polygon whose i-th point is centroid + (points[i] - centroid) * shrink.
float PolygonDistance(Vector2 p, const Vector2* points, int count, Vector2 centroid, float shrink) {
    bool inside = false;
    float nearest = 1e30F;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const Vector2 a = centroid + (points[i] - centroid) * shrink;
        const Vector2 b = centroid + (points[j] - centroid) * shrink;
        // Even-odd test: each edge crossed by a ray toward +x flips inside. The first condition
        // also rules out horizontal edges, for which the division would be by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
        nearest = std::min(nearest, SegmentDistance(p, a, b));
    }
    return inside ? -nearest : nearest;
}

// Gives a ramp one texel wide centred on the contour: -0.5 is fully covered, 0 is half covered and
// 0.5 is empty.
float Coverage(float distance) { return std::clamp(0.5F - distance, 0.0F, 1.0F); }

std::uint32_t Pack(float r, float g, float b, float a) {
    auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01(v) * 255.0F)); };
    // SDL_PIXELFORMAT_ABGR8888: R in the low byte.
    return channel(r) | channel(g) << 8 | channel(b) << 16 | channel(a) << 24;
}

} // namespace

ShapeKey& ShapeKey::Add(Color c) {
    return Add(static_cast<std::uint64_t>(Pack(c.r, c.g, c.b, c.a)));
}

// The key must take in each spec field that Rasterise reads. A field left out would let two
// different shapes share a key, and the second would be drawn with the first one's texels.
ShapeKey& ShapeKey::Add(const ShapeSpec& spec) {
    Add(static_cast<std::uint64_t>(spec.kind)).Add(spec.half.x).Add(spec.half.y).Add(spec.radius).Add(spec.rim);
    Add(spec.fill).Add(spec.rimColor).Add(static_cast<std::uint64_t>(spec.highlight)).Add(spec.highlightColor);
    Add(spec.rimShrink).Add(static_cast<std::uint64_t>(spec.pointCount));
    for (int i = 0; i < spec.pointCount; ++i) {
        Add(spec.points[i].x).Add(spec.points[i].y);
    }
    return *this;
}

ShapeAtlas::ShapeAtlas(SDL_Renderer* renderer) : _renderer(renderer) { Reset(); }

ShapeAtlas::~ShapeAtlas() {
    if (_texture != nullptr) {
        SDL_DestroyTexture(_texture);
    }
}

bool ShapeAtlas::Ensure() {
    // One failed creation is final: _failed stops further attempts, so the error is logged once
    // and Find keeps returning null for new shapes.
    if (_texture != nullptr || _failed) {
        return _texture != nullptr;
    }
    // Made on first use: a run that never draws never pays for it.
    _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    if (_texture == nullptr) {
        _failed = true;
        Log::Error(std::string("Cannot create the shape atlas: ") + SDL_GetError() + "; shapes are drawn as geometry");
        return false;
    }
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
    // The white block, with its clear border like every cell.
    constexpr int kCell = kWhite + 2;
    _scratch.assign(static_cast<std::size_t>(kCell) * kCell, 0U);
    for (int y = 1; y <= kWhite; ++y) {
        std::fill_n(_scratch.begin() + static_cast<std::ptrdiff_t>(y) * kCell + 1, kWhite, 0xFFFFFFFFU);
    }
    const SDL_Rect cell{0, 0, kCell, kCell};
    SDL_UpdateTexture(_texture, &cell, _scratch.data(), kCell * static_cast<int>(sizeof(std::uint32_t)));
    return true;
}

void ShapeAtlas::Reset() {
    _regions.clear();
    // The middle of the block, (1 + 2) / 1024. The texels around that point are all white, so
    // linear filtering there returns pure white.
    _whiteU = _whiteV = (1.0F + kWhite * 0.5F) / kSide;
    // Packing restarts to the right of the 6x6 white cell, on a shelf already 6 high, so no new
    // cell overwrites it. The texture keeps its old texels, which later cells replace.
    _shelfX = kWhite + 2;
    _shelfY = 0;
    _shelfH = kWhite + 2;
    _full = false;
}

void ShapeAtlas::BeginFrame() {
    // The reset waits for a new frame because regions handed out earlier would otherwise point at
    // texels that newer shapes overwrite.
    if (_full) {
        Reset();
    }
}

bool ShapeAtlas::Place(int w, int h, int& x, int& y) {
    // At x 1000 a cell 40 wide would end at 1040, past 1024, so it opens a new shelf below the
    // tallest cell of the current one.
    if (_shelfX + w > kSide) {
        _shelfY += _shelfH;
        _shelfX = 0;
        _shelfH = 0;
    }
    if (_shelfY + h > kSide) {
        _full = true;
        return false;
    }
    x = _shelfX;
    y = _shelfY;
    _shelfX += w;
    _shelfH = std::max(_shelfH, h);
    return true;
}

// On a hit the spec is not looked at, so the key alone must identify the shape.
const AtlasRegion* ShapeAtlas::Find(std::uint64_t key, const ShapeSpec& spec) {
    if (const auto it = _regions.find(key); it != _regions.end()) {
        return &it->second;
    }
    Vector2 half = spec.half;
    if (spec.kind == ShapeSpec::Kind::Polygon) {
        // Bounds are symmetric about the local origin, which keeps the origin at the region's
        // centre: points from x = -2 to 6 give a half width of 6, not 4.
        half = {};
        for (int i = 0; i < spec.pointCount; ++i) {
            half.x = std::max(half.x, std::fabs(spec.points[i].x));
            half.y = std::max(half.y, std::fabs(spec.points[i].y));
        }
    }
    half += Vector2{kFringe, kFringe};
    const int w = static_cast<int>(std::ceil(half.x * 2.0F));
    const int h = static_cast<int>(std::ceil(half.y * 2.0F));
    // Ensure comes last so that a shape refused for its size does not cause the texture to be
    // created.
    if (_full || !(w > 0 && h > 0 && w <= kMaxShapeSide && h <= kMaxShapeSide) || !Ensure()) {
        return nullptr;
    }
    // Each shape sits in a cell with a clear border, so filtering at its edge reads nothing stale.
    int cx = 0;
    int cy = 0;
    if (!Place(w + 2, h + 2, cx, cy)) {
        return nullptr;
    }
    Rasterise(spec, w, h);
    const SDL_Rect cell{cx, cy, w + 2, h + 2};
    SDL_UpdateTexture(_texture, &cell, _scratch.data(), (w + 2) * static_cast<int>(sizeof(std::uint32_t)));
    // The region leaves out the cell's border. A 43x43 shape in a cell at (6,0) starts at (7,1),
    // so u runs from 7/1024 to 50/1024.
    const int x = cx + 1;
    const int y = cy + 1;
    const float side = kSide;
    const AtlasRegion region{static_cast<float>(x) / side, static_cast<float>(y) / side, static_cast<float>(x + w) / side,
                             static_cast<float>(y + h) / side, {static_cast<float>(w) * 0.5F, static_cast<float>(h) * 0.5F}};
    return &(_regions[key] = region);
}

// Leaves the whole bordered cell in _scratch, (w + 2) texels per row, and Find uploads it with
// that same pitch before anything else reuses the buffer.
void ShapeAtlas::Rasterise(const ShapeSpec& spec, int w, int h) {
    const int pitch = w + 2;
    const bool rimmed = spec.rim > 0.0F;
    // Clear texels carry the colour of the edge they border: filtering across the edge then
    // fades that colour out instead of darkening it toward black.
    const Color edge = rimmed ? spec.rimColor : spec.fill;
    const std::uint32_t clear = Pack(edge.r, edge.g, edge.b, 0.0F);
    _scratch.assign(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h + 2), clear);
    Vector2 centroid{};
    if (spec.kind == ShapeSpec::Kind::Polygon) {
        for (int i = 0; i < spec.pointCount; ++i) {
            centroid += spec.points[i];
        }
        // The mean of the points is the centre toward which rimShrink pulls the inner contour. The
        // max avoids a division by zero when there are no points.
        centroid = centroid / static_cast<float>(std::max(spec.pointCount, 1));
    }
    // The lit band: a capsule under the top rim, a quarter of the inner height.
    const float innerX = spec.half.x - spec.rim;
    const float innerY = spec.half.y - spec.rim;
    // For half (20,20) and rim 2, innerY is 18, band 4.5 and inset 2; the centre lies at y = 14.75
    // and the band covers y from 12.5 to 17.
    const float band = innerY * 0.25F;
    const float inset = std::min(spec.rim, innerX * 0.5F);
    const Vector2 bandCentre{0.0F, innerY - band * 0.5F - inset * 0.5F};
    const Vector2 bandHalf{std::max(innerX - inset, 0.0F), std::max(band * 0.5F, 0.0F)};

    for (int ty = 0; ty < h; ++ty) {
        std::uint32_t* row = _scratch.data() + static_cast<std::ptrdiff_t>(ty + 1) * pitch + 1;
        for (int tx = 0; tx < w; ++tx) {
            // Texel centre, shape-local, y up.
            const Vector2 p{static_cast<float>(tx) + 0.5F - static_cast<float>(w) * 0.5F,
                            static_cast<float>(h) * 0.5F - (static_cast<float>(ty) + 0.5F)};
            float outer = 0.0F;
            float inner = 0.0F;
            if (spec.kind == ShapeSpec::Kind::Polygon) {
                outer = Coverage(PolygonDistance(p, spec.points, spec.pointCount, centroid, 1.0F));
                inner = rimmed ? Coverage(PolygonDistance(p, spec.points, spec.pointCount, centroid, spec.rimShrink)) : outer;
            } else {
                outer = Coverage(RoundedBoxDistance(p, spec.half, spec.radius));
                // Taking the rim off both the size and the radius keeps its width even around
                // corners: radius 6 with rim 2 has an inner radius of 4.
                inner = rimmed ? Coverage(RoundedBoxDistance(p, spec.half - Vector2{spec.rim, spec.rim}, spec.radius - spec.rim))
                               : outer;
            }
            // Keeps the inner coverage within the outer, so the ring's share cannot be negative.
            inner = std::min(inner, outer);
            const float ring = rimmed ? (outer - inner) * spec.rimColor.a : 0.0F;
            // Premultiplied: the fill inside, the rim over the band between the contours.
            float a = inner + ring;
            float r = spec.fill.r * inner + spec.rimColor.r * ring;
            float g = spec.fill.g * inner + spec.rimColor.g * ring;
            float b = spec.fill.b * inner + spec.rimColor.b * ring;
            if (spec.highlight && bandHalf.y > 0.0F) {
                const float lit = Coverage(RoundedBoxDistance(p - bandCentre, bandHalf, bandHalf.y));
                r = spec.highlightColor.r * lit + r * (1.0F - lit);
                g = spec.highlightColor.g * lit + g * (1.0F - lit);
                b = spec.highlightColor.b * lit + b * (1.0F - lit);
                a = lit + a * (1.0F - lit);
            }
            // Dividing by a turns the premultiplied sum back into the straight alpha that SDL's
            // blend mode expects: a half-covered red texel holds r = 0.5 and a = 0.5 and is stored
            // as full red at half alpha. Zero alpha takes the clear colour instead of dividing by
            // zero.
            row[tx] = a > 0.0F ? Pack(r / a, g / a, b / a, a) : clear;
        }
    }
}

SDL_Texture* ShapeAtlas::texture() { return Ensure() ? _texture : nullptr; }

} // namespace Runtime
