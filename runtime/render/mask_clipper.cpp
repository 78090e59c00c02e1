/*
 * Clips sprite triangles against mask quads on the CPU, by rewriting the vertex list before it is
 * drawn. Begin must run first each frame: it turns the masks into pixel quads of one winding with
 * bounding boxes. Clip and ClipQuad then pass the tail of a vertex list through Cut, which gathers
 * the surviving pieces in _kept, and put those in place of the tail.
 */
#include "runtime/render/mask_clipper.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/render/sprite_batch.h"
#include "runtime/render/sprite_mask.h"

namespace Runtime {
namespace {

// Twice the signed area of a, b, p, positive when p is left of a → b. For a (0, 0), b (4, 0), p
// (0, 3) it is 4 * 3 - 0 * 0 = 12.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

/// Keeps the part of `polygon` on the left of a → b (Sutherland–Hodgman, one edge).
void ClipEdge(const std::vector<Vector2>& polygon, Vector2 a, Vector2 b, std::vector<Vector2>& out) {
    // Because `out` is emptied first, it must not be the same vector as `polygon`; Cut passes
    // _scratch and swaps afterwards.
    out.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 p = polygon[i];
        const Vector2 q = polygon[(i + 1) % polygon.size()];
        const float dp = Cross(a, b, p);
        const float dq = Cross(a, b, q);
        // Points exactly on the line count as inside.
        if (dp >= 0.0F) {
            out.push_back(p);
        }
        if ((dp >= 0.0F) != (dq >= 0.0F)) {
            // The signs differ here, so dp - dq is never zero. With dp = 3 and dq = -1 the new
            // corner lies 3 / 4 of the way from p to q.
            out.push_back(p + (q - p) * (dp / (dp - dq)));
        }
    }
}

} // namespace

void MaskClipper::Begin(const GameLoop& engine, const WorldView& view) {
    _quads.clear();
    for (const SpriteMask* mask : SpriteMask::all()) {
        // SpriteMask::all() can hold masks of other engines, which must not cut this one's
        // sprites.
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
        // A mask collapsed to a point must go: its edges have no length, Cross gives 0 for them,
        // and ClipEdge would keep everything.
        if (area == 0.0F) {
            continue;
        }
        // ClipEdge keeps the left side, so with the opposite winding it would drop the inside of
        // the mask.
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

void MaskClipper::Cut(const SDL_Vertex* corners, int count) {
    Vector2 lo{corners[0].position.x, corners[0].position.y};
    Vector2 hi = lo;
    for (int k = 1; k < count; ++k) {
        lo = {std::min(lo.x, corners[k].position.x), std::min(lo.y, corners[k].position.y)};
        hi = {std::max(hi.x, corners[k].position.x), std::max(hi.y, corners[k].position.y)};
    }
    // The texel of a cut corner, from where it lies against the first three corners (texels are
    // affine in position over the piece).
    const Vector2 a{corners[0].position.x, corners[0].position.y};
    const Vector2 b{corners[1].position.x, corners[1].position.y};
    const Vector2 c{corners[2].position.x, corners[2].position.y};
    const float area = Cross(a, b, c);
    auto texel = [&](Vector2 p) {
        // A piece whose first three corners lie on one line has no usable weights, and the
        // division below would be by zero.
        if (area == 0.0F) {
            return corners[0].tex_coord;
        }
        // Weights of p against the three corners, adding up to 1. Halfway between a and b they are
        // 0.5, 0.5 and 0.
        const float wb = Cross(a, p, c) / area;
        const float wc = Cross(a, b, p) / area;
        const float wa = 1.0F - wb - wc;
        return SDL_FPoint{wa * corners[0].tex_coord.x + wb * corners[1].tex_coord.x + wc * corners[2].tex_coord.x,
                          wa * corners[0].tex_coord.y + wb * corners[1].tex_coord.y + wc * corners[2].tex_coord.y};
    };
    for (const Quad& q : _quads) {
        if (hi.x < q.min.x || lo.x > q.max.x || hi.y < q.min.y || lo.y > q.max.y) {
            continue;
        }
        // Each mask starts again from the whole piece, so one mask's cut does not shrink what the
        // next one sees.
        _polygon.clear();
        for (int k = 0; k < count; ++k) {
            _polygon.push_back({corners[k].position.x, corners[k].position.y});
        }
        // Fewer than three corners means nothing is left, and the fan below then adds no triangle.
        for (std::size_t e = 0; e < 4 && _polygon.size() >= 3; ++e) {
            ClipEdge(_polygon, q.corners[e], q.corners[(e + 1) % 4], _scratch);
            _polygon.swap(_scratch);
        }
        // Splits the convex result into a fan around its first corner. Each edge adds at most one
        // corner, so a triangle ends with up to 7 corners, which make 5 triangles.
        for (std::size_t k = 1; k + 1 < _polygon.size(); ++k) {
            for (const Vector2& p : {_polygon[0], _polygon[k], _polygon[k + 1]}) {
                _kept.push_back({{p.x, p.y}, corners[0].color, texel(p)});
            }
        }
    }
}

void MaskClipper::Clip(std::vector<SDL_Vertex>& vertices, std::size_t first) {
    _kept.clear();
    for (std::size_t t = first; t + 2 < vertices.size(); t += 3) {
        // The pointer into `vertices` stays valid because Cut appends only to _kept; the list
        // itself changes after the loop.
        Cut(&vertices[t], 3);
    }
    vertices.resize(first);
    vertices.insert(vertices.end(), _kept.begin(), _kept.end());
}

void MaskClipper::ClipQuad(std::vector<SDL_Vertex>& vertices, std::size_t first) {
    _kept.clear();
    // Of a b c a c d, places 0, 1, 2 and 5 are the four corners in order round the quad. There
    // must be six vertices from `first`; this is not checked.
    const SDL_Vertex corners[4] = {vertices[first], vertices[first + 1], vertices[first + 2], vertices[first + 5]};
    Cut(corners, 4);
    vertices.resize(first);
    vertices.insert(vertices.end(), _kept.begin(), _kept.end());
}

} // namespace Runtime
