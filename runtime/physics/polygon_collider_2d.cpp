/*
 * Hands a polygon outline, moved by the collider's offset, to a shape sink; setting a new outline
 * rebuilds the shape at once.
 */
#include "runtime/physics/polygon_collider_2d.h"

#include "runtime/physics/shape_sink.h"

namespace Runtime {

PolygonCollider2D::PolygonCollider2D() : _points{{-0.5F, -0.5F}, {0.5F, -0.5F}, {0.5F, 0.5F}, {-0.5F, 0.5F}} {}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    Rebuild();
}

void PolygonCollider2D::BuildShapes(ShapeSink& sink) const {
    std::vector<Vector2> shifted;
    shifted.reserve(_points.size());
    // _points stays unshifted, so building again does not add the offset twice.
    for (const Vector2& p : _points) {
        shifted.push_back(p + offset());
    }
    sink.AddPolygon(shifted.data(), static_cast<int>(shifted.size()));
}

} // namespace Runtime
