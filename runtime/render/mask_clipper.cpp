#include "runtime/render/mask_clipper.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/render/sprite_batch.h"
#include "runtime/render/sprite_mask.h"

namespace Runtime {
namespace {

float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

/// Keeps the part of `polygon` on the left of a → b (Sutherland–Hodgman, one edge).
void ClipEdge(const std::vector<Vector2>& polygon, Vector2 a, Vector2 b, std::vector<Vector2>& out) {
    out.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 p = polygon[i];
        const Vector2 q = polygon[(i + 1) % polygon.size()];
        const float dp = Cross(a, b, p);
        const float dq = Cross(a, b, q);
        if (dp >= 0.0F) {
            out.push_back(p);
        }
        if ((dp >= 0.0F) != (dq >= 0.0F)) {
            out.push_back(p + (q - p) * (dp / (dp - dq)));
        }
    }
}

} // namespace

void MaskClipper::Begin(const GameLoop& engine, const WorldView& view) {
    _quads.clear();
    for (const SpriteMask* mask : SpriteMask::all()) {
        if (!mask->isActiveAndEnabled() || &mask->gameObject().scene().engine() != &engine) {
            continue;
        }
        Quad q{};
        const std::array<Vector2, 4> world = mask->WorldCorners();
        for (std::size_t i = 0; i < 4; ++i) {
            const SDL_FPoint p = view.ToPixels(world[i]);
            q.corners[i] = {p.x, p.y};
        }
        // Output y runs down, and a mirrored transform turns the winding too: make it counter-clockwise.
        float area = 0.0F;
        for (std::size_t i = 0; i < 4; ++i) {
            area += Cross({0.0F, 0.0F}, q.corners[i], q.corners[(i + 1) % 4]);
        }
        if (area == 0.0F) {
            continue;
        }
        if (area < 0.0F) {
            std::reverse(q.corners.begin(), q.corners.end());
        }
        q.min = q.max = q.corners[0];
        for (const Vector2& c : q.corners) {
            q.min = {std::min(q.min.x, c.x), std::min(q.min.y, c.y)};
            q.max = {std::max(q.max.x, c.x), std::max(q.max.y, c.y)};
        }
        _quads.push_back(q);
    }
}

void MaskClipper::Clip(std::vector<SDL_Vertex>& vertices, std::size_t first) {
    _kept.clear();
    for (std::size_t t = first; t + 2 < vertices.size(); t += 3) {
        const SDL_Vertex* tri = &vertices[t];
        Vector2 lo{tri[0].position.x, tri[0].position.y};
        Vector2 hi = lo;
        for (int k = 1; k < 3; ++k) {
            lo = {std::min(lo.x, tri[k].position.x), std::min(lo.y, tri[k].position.y)};
            hi = {std::max(hi.x, tri[k].position.x), std::max(hi.y, tri[k].position.y)};
        }
        for (const Quad& q : _quads) {
            if (hi.x < q.min.x || lo.x > q.max.x || hi.y < q.min.y || lo.y > q.max.y) {
                continue;
            }
            _polygon.clear();
            for (int k = 0; k < 3; ++k) {
                _polygon.push_back({tri[k].position.x, tri[k].position.y});
            }
            for (std::size_t e = 0; e < 4 && _polygon.size() >= 3; ++e) {
                ClipEdge(_polygon, q.corners[e], q.corners[(e + 1) % 4], _scratch);
                _polygon.swap(_scratch);
            }
            // The texel of a cut corner, from where it lies in the triangle (its texels are
            // affine in position).
            const Vector2 a{tri[0].position.x, tri[0].position.y};
            const float area = Cross(a, {tri[1].position.x, tri[1].position.y}, {tri[2].position.x, tri[2].position.y});
            auto texel = [&](Vector2 p) {
                if (area == 0.0F) {
                    return tri[0].tex_coord;
                }
                const float w1 = Cross(a, p, {tri[2].position.x, tri[2].position.y}) / area;
                const float w2 = Cross(a, {tri[1].position.x, tri[1].position.y}, p) / area;
                const float w0 = 1.0F - w1 - w2;
                return SDL_FPoint{w0 * tri[0].tex_coord.x + w1 * tri[1].tex_coord.x + w2 * tri[2].tex_coord.x,
                                  w0 * tri[0].tex_coord.y + w1 * tri[1].tex_coord.y + w2 * tri[2].tex_coord.y};
            };
            for (std::size_t k = 1; k + 1 < _polygon.size(); ++k) {
                for (const Vector2& p : {_polygon[0], _polygon[k], _polygon[k + 1]}) {
                    _kept.push_back({{p.x, p.y}, tri[0].color, texel(p)});
                }
            }
        }
    }
    vertices.resize(first);
    vertices.insert(vertices.end(), _kept.begin(), _kept.end());
}

} // namespace Runtime
