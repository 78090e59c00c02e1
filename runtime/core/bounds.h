#pragma once
#include <algorithm>

#include "runtime/core/vector2.h"

namespace Runtime {

/// An axis-aligned box in world units (centre and half size).
struct Bounds {
    /// Centre, world units.
    Vector2 center{};
    /// Half the size.
    Vector2 extents{};

    constexpr Bounds() = default;
    /// From a centre and a full size.
    constexpr Bounds(Vector2 center_, Vector2 size) : center(center_), extents(size * 0.5F) {}

    /// From two corners, in any order.
    static Bounds FromMinMax(Vector2 a, Vector2 b) {
        const Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
        const Vector2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
        return Bounds((lo + hi) * 0.5F, hi - lo);
    }

    /// Full width and height; min and max corners below.
    constexpr Vector2 size() const { return extents * 2.0F; }
    constexpr Vector2 min() const { return center - extents; }
    constexpr Vector2 max() const { return center + extents; }

    /// Overlap test; boxes that only touch count as intersecting.
    constexpr bool Intersects(const Bounds& o) const {
        return min().x <= o.max().x && o.min().x <= max().x && min().y <= o.max().y && o.min().y <= max().y;
    }
    /// Whether `p` lies inside or on the edge.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y;
    }
    /// Grows to include `p`.
    void Encapsulate(Vector2 p) { *this = FromMinMax({std::min(min().x, p.x), std::min(min().y, p.y)}, {std::max(max().x, p.x), std::max(max().y, p.y)}); }
    /// Grows to include `b`.
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
};

} // namespace Runtime
