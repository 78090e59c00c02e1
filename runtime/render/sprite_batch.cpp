/*
 * Gathers textured triangles into one vertex list and hands the list to SDL in a single draw call.
 * Begin sets the atlas, mask clipper and quad policy and empties the list; the fill, particle and
 * sprite calls then append in painting order, later ones on top, and Submit draws the result. A
 * sprite becomes a local-to-pixel matrix plus half extents, corner radius and rim, and goes out as
 * one atlas quad or, failing that, as fans and rings. Flat triangles point at the atlas's white
 * texel, so both kinds share a texture. The two contour buffers are scratch space, overwritten
 * from one sprite to the next.
 */
#include "runtime/render/sprite_batch.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/math_util.h"
#include "runtime/core/transform.h"
#include "runtime/render/mask_clipper.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/shape_atlas.h"
#include "runtime/render/sprite_renderer.h"

namespace Runtime {
namespace {

SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0F)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Moves each colour channel the given fraction of its way to 1 and keeps alpha: 0.2 with an amount
// of 0.35 gives 0.2 + 0.8 · 0.35 = 0.48.
Color Lighter(Color c, float amount) {
    return {c.r + (1.0F - c.r) * amount, c.g + (1.0F - c.g) * amount, c.b + (1.0F - c.b) * amount, c.a};
}

// Contour points per corner arc, from the arc's radius on screen.
int CornerSegments(float radiusPixels) { return std::clamp(static_cast<int>(radiusPixels / 3.0F), 1, 10); }

/// Appends a rounded rectangle outline (counter-clockwise, corners of k+1 points each).
void RoundedRect(Vector2 centre, float hx, float hy, float r, int k, std::vector<Vector2>& out) {
    hx = std::max(hx, 0.0F);
    hy = std::max(hy, 0.0F);
    // The radius cannot exceed the shorter half extent, so the arc centres never cross over. A
    // negative one, as when a rim is thicker than the corner radius, becomes 0 and gives square
    // corners.
    r = std::clamp(r, 0.0F, std::min(hx, hy));
    const Vector2 corners[4] = {{hx - r, -(hy - r)}, {hx - r, hy - r}, {-(hx - r), hy - r}, {-(hx - r), -(hy - r)}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= k; ++i) {
            // With k = 0 each corner is a single point at the middle of its arc, which at radius 0
            // is the corner itself. The count is always 4 · (k + 1), so two contours made with the
            // same k pair up point by point in Ring.
            const float along = k > 0 ? static_cast<float>(i) / static_cast<float>(k) : 0.5F;
            const float angle = (-90.0F + 90.0F * (static_cast<float>(corner) + along)) * Mathf::Deg2Rad;
            out.push_back(centre + corners[corner] + Vector2{std::cos(angle), std::sin(angle)} * r);
        }
    }
}

/// Texels per local unit the atlas draws a shape at: the next step of a ladder of 2^(1/8) above
/// what the screen needs, so zooming re-rasterises a shape only every 9 % and a cached shape is
/// drawn at most that much smaller than it was made.
float TexelScale(float pixelsPerUnit) { return std::exp2(std::ceil(std::log2(pixelsPerUnit) * 8.0F) / 8.0F); }

/// The outline colour without the sprite's fade (the draw applies that).
Color RimBase(const SpriteRenderer& s) {
    // Alpha 0 selects the fill darkened to 55 %, made opaque here because the sprite's fade
    // arrives later through the vertex tint.
    return s.rimColor.a <= 0.0F ? Color{s.color.r * 0.55F, s.color.g * 0.55F, s.color.b * 0.55F, 1.0F} : s.rimColor;
}

} // namespace

// Keeps plain pointers: the atlas is used again in Submit and the clipper in Sprite, so both must
// outlive the batch. Clearing the vector keeps its capacity for the next frame.
void SpriteBatch::Begin(ShapeAtlas* atlas, MaskClipper* masks, bool cutQuads) {
    _atlas = atlas;
    _masks = masks;
    _cutQuads = cutQuads;
    _white = atlas != nullptr ? SDL_FPoint{atlas->whiteU(), atlas->whiteV()} : SDL_FPoint{0.0F, 0.0F};
    _vertices.clear();
}

void SpriteBatch::Triangle(SDL_FPoint p0, SDL_FPoint p1, SDL_FPoint p2, SDL_Color c) {
    _vertices.push_back({p0, c, _white});
    _vertices.push_back({p1, c, _white});
    _vertices.push_back({p2, c, _white});
}

// One triangle per contour edge, the modulo closing the loop. The outline must be star-shaped
// around `centre`, or triangles would overlap and spill outside it.
void SpriteBatch::Fan(const std::vector<Vector2>& contour, Vector2 centre, const Affine& m, SDL_Color c) {
    const SDL_FPoint mid = m(centre);
    for (std::size_t i = 0; i < contour.size(); ++i) {
        Triangle(mid, m(contour[i]), m(contour[(i + 1) % contour.size()]), c);
    }
}

// Joins point i of one contour to point i of the other with two triangles per edge, so `in` needs
// at least as many points as `out`, in the same order.
void SpriteBatch::Ring(const std::vector<Vector2>& out, const std::vector<Vector2>& in, const Affine& m, SDL_Color c) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t j = (i + 1) % out.size();
        const SDL_FPoint o0 = m(out[i]);
        const SDL_FPoint o1 = m(out[j]);
        const SDL_FPoint i0 = m(in[i]);
        const SDL_FPoint i1 = m(in[j]);
        Triangle(o0, o1, i1, c);
        Triangle(o0, i1, i0, c);
    }
}

void SpriteBatch::FillRect(float x0, float y0, float x1, float y1, Color color) {
    const SDL_Color c = ToSdl(color);
    Triangle({x0, y0}, {x1, y0}, {x1, y1}, c);
    Triangle({x0, y0}, {x1, y1}, {x0, y1}, c);
}

void SpriteBatch::Particles(const ParticleSystem& system, const WorldView& view) {
    // Screen-aligned: a particle is a few pixels, its rotation would not show. A round one is a
    // quad of a cached disc (eight thin triangles without the atlas).
    constexpr int kCircleSides = 8;
    const ParticleSystem::Particle* particles = system.particles();
    for (int i = 0; i < system.particleCount(); ++i) {
        const ParticleSystem::Particle& p = particles[i];
        // A particle without a positive lifetime counts as fully aged: it takes the end size and,
        // when fading, alpha 0.
        const float life = p.lifetime > 0.0F ? Mathf::Clamp01(p.age / p.lifetime) : 1.0F;
        // Half the side in pixels: size 0.2 at 50 pixels per unit, with an end factor of 0 and
        // half its life gone, gives 0.5 · 0.2 · 50 · 0.5 = 2.5.
        const float half = 0.5F * p.size * view.ppu * Mathf::LerpUnclamped(1.0F, system.endSizeFactor, life);
        const SDL_FPoint c = view.ToPixels(p.position);
        // The sum is non-finite as soon as one term is, so one test covers all three values.
        // Dropping half <= 0 also keeps a zero or negative radius out of the logarithm in
        // TexelScale.
        if (!std::isfinite(c.x + c.y + half) || half <= 0.0F || c.x + half < view.minX || c.x - half > view.maxX ||
            c.y + half < view.minY || c.y - half > view.maxY) {
            continue;
        }
        const SDL_Color colour = ToSdl(system.fadeOut ? p.color.WithAlpha(p.color.a * (1.0F - life)) : p.color);
        if (system.shape == ParticleShape::Square) {
            Triangle({c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half}, colour);
            Triangle({c.x - half, c.y - half}, {c.x + half, c.y + half}, {c.x - half, c.y + half}, colour);
            continue;
        }
        // The cached disc is made at the next ladder step, so it is scaled back: a radius of 10
        // pixels uses a disc of about 10.37 texels, drawn at 10 / 10.37 pixels per texel. A null
        // region falls through to the eight-sided fan.
        if (const AtlasRegion* disc = Disc(half)) {
            // The region is larger than the disc by its smoothed fringe.
            const float e = disc->half.x * half / TexelScale(half);
            TexturedQuad({c.x - e, c.y - e}, {c.x + e, c.y - e}, {c.x + e, c.y + e}, {c.x - e, c.y + e}, colour, *disc);
            continue;
        }
        for (int k = 0; k < kCircleSides; ++k) {
            const float a0 = 2.0F * Mathf::PI * static_cast<float>(k) / kCircleSides;
            const float a1 = 2.0F * Mathf::PI * static_cast<float>(k + 1) / kCircleSides;
            Triangle({c.x, c.y}, {c.x + half * std::cos(a0), c.y + half * std::sin(a0)},
                     {c.x + half * std::cos(a1), c.y + half * std::sin(a1)}, colour);
        }
    }
}

// Rounding the radius up to the ladder lets particles of similar size share a disc; halving a
// radius passes only eight steps. The radius must be positive.
const AtlasRegion* SpriteBatch::Disc(float radiusPixels) {
    if (_atlas == nullptr) {
        return nullptr;
    }
    // White, so the vertex colour tints it; at a texel size on the same ladder as sprites.
    ShapeSpec spec;
    spec.radius = TexelScale(radiusPixels);
    spec.half = {spec.radius, spec.radius};
    return _atlas->Find(ShapeKey{}.Add(spec).value, spec);
}

// Returns true once the sprite has passed the culling and shape checks, even if masks then remove
// all its triangles.
bool SpriteBatch::Sprite(const SpriteRenderer& s, const WorldView& view) {
    const Transform& t = s.transform();
    const float radians = t.rotation() * Mathf::Deg2Rad;
    Vector2 scale = t.lossyScale();
    // Flips become a negative scale, so they mirror the offset along with the shape; size limits
    // below use the absolute scale.
    scale.x *= s.flipX ? -1.0F : 1.0F;
    scale.y *= s.flipY ? -1.0F : 1.0F;
    const SDL_FPoint centre = view.ToPixels(t.position());
    // Scale applies first, then rotation, then pixels per unit with y reversed. At 90 degrees,
    // scale 1 and 100 pixels per unit, local (1, 0) lands 100 pixels above the centre.
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    const float ppu = view.ppu;
    // Output y runs down: the bottom row of the world-to-pixel matrix flips sign.
    const Affine m{ppu * cs * scale.x, -ppu * sn * scale.y, -ppu * sn * scale.x, -ppu * cs * scale.y, centre.x, centre.y};
    // A non-finite field would hand the rasteriser NaN corners: skip the sprite.
    if (!std::isfinite(m.a + m.b + m.c + m.d + m.tx + m.ty + s.size.x + s.size.y + s.offset.x + s.offset.y + s.rimWidth +
                       s.cornerRadius)) {
        return false;
    }
    const Vector2 half{std::fabs(s.size.x) * 0.5F, std::fabs(s.size.y) * 0.5F};
    const float maxScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    // Cull by a circle around the sprite: cheap and never drops a visible one.
    float reach = (half.magnitude() + s.offset.magnitude()) * maxScale * ppu;
    // Polygon points may lie outside `size`, so the circle grows to take in the farthest one.
    for (const Vector2& p : s.points) {
        reach = std::max(reach, (p + s.offset).magnitude() * maxScale * ppu);
    }
    if (!std::isfinite(reach) || centre.x + reach < view.minX || centre.x - reach > view.maxX || centre.y + reach < view.minY ||
        centre.y - reach > view.maxY) {
        return false;
    }
    // Fewer than three points enclose no area; stopping here also keeps the centroid averages
    // further on from dividing by zero.
    if (s.shape == SpriteShape::Polygon && s.points.size() < 3) {
        return false;
    }

    // Every shape but the polygon is a rounded rectangle: a circle is one with equal sides and
    // full corners, a capsule one whose corners span the shorter side.
    Vector2 h = half;
    float radius = 0.0F;
    switch (s.shape) {
    case SpriteShape::RoundedRectangle:
        radius = std::min({std::max(s.cornerRadius, 0.0F), h.x, h.y});
        break;
    case SpriteShape::Circle:
        h.x = h.y = std::min(h.x, h.y);
        radius = h.x;
        break;
    case SpriteShape::Capsule:
        radius = std::min(h.x, h.y);
        break;
    case SpriteShape::Rectangle:
    case SpriteShape::Polygon:
        break;
    }
    // Limited to the shorter half extent so the inner outline cannot turn inside out. For a
    // polygon this limit also comes from `size`, not from its points.
    const float rim = std::clamp(s.rimWidth, 0.0F, std::min(half.x, half.y));
    // Marks where this sprite's vertices begin, so clipping leaves earlier ones in the batch
    // alone.
    const std::size_t first = _vertices.size();
    const bool masked = s.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    // A masked sprite skips the atlas when quads are not to be cut. The scale test comes first
    // because a zero scale has no finite logarithm for TexelScale.
    const bool quad = (_cutQuads || !masked) && maxScale > 0.0F && AtlasQuad(s, m, TexelScale(ppu * maxScale), h, radius, rim);
    if (!quad) {
        Geometry(s, m, ppu * maxScale, h, radius, rim);
    }
    // A masked sprite's triangles are cut to the masks.
    if (masked) {
        // The clip call must match what was appended: ClipQuad expects the six-vertex layout of
        // TexturedQuad, Clip takes loose triangles.
        if (_masks != nullptr && quad) {
            _masks->ClipQuad(_vertices, first);
        } else if (_masks != nullptr) {
            _masks->Clip(_vertices, first);
        } else {
            // With no clipper a masked sprite shows nowhere, so its vertices are taken back.
            _vertices.resize(first);
        }
    }
    return true;
}

// Appends nothing before it returns false, so the caller can fall back to Geometry without undoing
// anything.
bool SpriteBatch::AtlasQuad(const SpriteRenderer& s, const Affine& m, float texelsPerUnit, Vector2 half, float radius, float rim) {
    if (_atlas == nullptr || !std::isfinite(texelsPerUnit) || texelsPerUnit <= 0.0F) {
        return false;
    }
    const float k = texelsPerUnit;
    // A plain shape (no rim, no lit band) is cached white and tinted by its vertices, so its
    // outline serves every colour (splats come in each fighter's).
    const bool highlight = s.highlight && (s.shape == SpriteShape::Rectangle || s.shape == SpriteShape::RoundedRectangle);
    const bool plain = rim <= 0.0F && !highlight;
    ShapeSpec spec;
    // Baked colours leave out the sprite's alpha, so a fading sprite keeps using the same cached
    // shape.
    spec.fill = plain ? Color::white() : s.color.WithAlpha(1.0F);
    spec.rimColor = plain ? Color::white() : RimBase(s);
    spec.rim = rim * k;
    if (s.shape == SpriteShape::Polygon) {
        spec.kind = ShapeSpec::Kind::Polygon;
        // Points are scaled about the local origin without the offset, which is added to the quad
        // instead; sprites differing only in offset can share a shape. The spec borrows this
        // buffer, so it must stay unchanged until Find returns.
        _outer.clear();
        Vector2 centroid{};
        for (const Vector2& p : s.points) {
            _outer.push_back(p * k);
            centroid += p * k;
        }
        centroid = centroid / static_cast<float>(_outer.size());
        float mean = 0.0F;
        for (const Vector2& p : _outer) {
            mean += (p - centroid).magnitude();
        }
        mean /= static_cast<float>(_outer.size());
        // Turns a thickness into a ratio using the mean distance from the centroid: a rim of 2
        // texels at a mean of 10 keeps 0.8. Geometry uses the same rule in local units, so both
        // paths agree.
        spec.rimShrink = mean > 0.0F ? std::max(0.0F, 1.0F - spec.rim / mean) : 1.0F;
        spec.points = _outer.data();
        spec.pointCount = static_cast<int>(_outer.size());
    } else {
        spec.half = half * k;
        spec.radius = radius * k;
        spec.highlight = highlight;
        spec.highlightColor = highlight ? Lighter(s.color, 0.35F).WithAlpha(1.0F) : Color::white();
    }
    const AtlasRegion* region = _atlas->Find(ShapeKey{}.Add(spec).value, spec);
    if (region == nullptr) {
        return false;
    }
    // Back to local units, smoothed border included: 33 texels at 32 per unit reach 1.03 units
    // from the centre.
    const Vector2 e = region->half / k;
    const Vector2 o = s.offset;
    // A plain shape takes its whole colour from the tint; one with baked colours takes only the
    // fade, as any other tint would multiply its colours again.
    const SDL_Color tint = ToSdl(plain ? s.color : Color::white().WithAlpha(s.color.a));
    // Starts at the local top left, which pairs the region's v0 edge with the shape's top and
    // keeps a lit band upright.
    TexturedQuad(m({o.x - e.x, o.y + e.y}), m({o.x + e.x, o.y + e.y}), m({o.x + e.x, o.y - e.y}), m({o.x - e.x, o.y - e.y}),
                 tint, *region);
    return true;
}

void SpriteBatch::TexturedQuad(SDL_FPoint p0, SDL_FPoint p1, SDL_FPoint p2, SDL_FPoint p3, SDL_Color tint, const AtlasRegion& region) {
    const SDL_FPoint t0{region.u0, region.v0};
    const SDL_FPoint t1{region.u1, region.v0};
    const SDL_FPoint t2{region.u1, region.v1};
    const SDL_FPoint t3{region.u0, region.v1};
    _vertices.push_back({p0, tint, t0});
    _vertices.push_back({p1, tint, t1});
    _vertices.push_back({p2, tint, t2});
    _vertices.push_back({p0, tint, t0});
    _vertices.push_back({p2, tint, t2});
    _vertices.push_back({p3, tint, t3});
}

// Builds the outlines in local units with the offset included. With a rim, the fill stops at the
// inner contour and the ring covers the rest, so a translucent sprite does not blend rim over
// fill.
void SpriteBatch::Geometry(const SpriteRenderer& s, const Affine& m, float pixelsPerUnit, Vector2 h, float radius, float rim) {
    const SDL_Color fill = ToSdl(s.color);
    const SDL_Color rimColor = ToSdl(s.EffectiveRimColor());
    _outer.clear();
    _inner.clear();
    if (s.shape == SpriteShape::Polygon) {
        Vector2 centroid{};
        for (const Vector2& p : s.points) {
            centroid += p + s.offset;
        }
        centroid = centroid / static_cast<float>(s.points.size());
        float mean = 0.0F;
        for (const Vector2& p : s.points) {
            mean += (p + s.offset - centroid).magnitude();
            _outer.push_back(p + s.offset);
        }
        mean /= static_cast<float>(s.points.size());
        const float shrink = mean > 0.0F ? std::max(0.0F, 1.0F - rim / mean) : 1.0F;
        for (const Vector2& p : _outer) {
            _inner.push_back(centroid + (p - centroid) * shrink);
        }
        Fan(rim > 0.0F ? _inner : _outer, centroid, m, fill);
        if (rim > 0.0F) {
            Ring(_outer, _inner, m, rimColor);
        }
        return;
    }
    // Radius 12 pixels gives 4 segments, thus 5 points a corner and 20 in the contour.
    const int k = radius > 0.0F ? CornerSegments(radius * pixelsPerUnit) : 0;
    RoundedRect(s.offset, h.x, h.y, radius, k, _outer);
    if (rim > 0.0F) {
        // Taking the rim off both extents and radius leaves the arc centres in place while the
        // radius exceeds the rim, so the rim stays equally wide around corners.
        RoundedRect(s.offset, h.x - rim, h.y - rim, radius - rim, k, _inner);
        Fan(_inner, s.offset, m, fill);
        Ring(_outer, _inner, m, rimColor);
    } else {
        Fan(_outer, s.offset, m, fill);
    }
    if (s.highlight && (s.shape == SpriteShape::Rectangle || s.shape == SpriteShape::RoundedRectangle)) {
        // A lit strip under the top rim, a quarter of the inner height.
        const float innerX = h.x - rim;
        const float innerY = h.y - rim;
        const float band = innerY * 0.25F;
        // For inner half extents 0.9 by 0.4 and a rim of 0.1, the band is 0.1 high and the inset
        // 0.1. Its centre sits at 0.4 - 0.05 - 0.05 = 0.3, leaving a gap of 0.05 below the rim.
        const float inset = std::min(rim, innerX * 0.5F);
        const Vector2 bandCentre = s.offset + Vector2{0.0F, innerY - band * 0.5F - inset * 0.5F};
        _inner.clear();
        // At least two segments per corner, so the strip has rounded ends even on a
        // square-cornered rectangle.
        RoundedRect(bandCentre, innerX - inset, band * 0.5F, band * 0.5F, std::max(k, 2), _inner);
        Fan(_inner, bandCentre, m, ToSdl(Lighter(s.color, 0.35F)));
    }
}

// Leaves the batch in place: a second call draws it again until Begin clears it. There is no index
// list, so each three vertices form a triangle.
void SpriteBatch::Submit(SDL_Renderer* renderer) {
    if (_vertices.empty()) {
        return;
    }
    SDL_Texture* texture = _atlas != nullptr ? _atlas->texture() : nullptr;
    SDL_RenderGeometry(renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), nullptr, 0);
}

} // namespace Runtime
