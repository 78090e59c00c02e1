/*
 * Keeps a polyline and, on each rebuild, sends the sink one edge for every pair of neighbouring
 * points.
 */
#include "runtime/physics/edge_collider_2d.h"

#include <algorithm>

#include "runtime/physics/shape_sink.h"

namespace Runtime {

EdgeCollider2D::EdgeCollider2D() : _points{{-0.5F, 0.0F}, {0.5F, 0.0F}} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points.size() > kMaxPoints) {
        WarnOnce("got " + std::to_string(points.size()) + " edge points; kept the first 256");
        points.resize(kMaxPoints);
    }
    _points = std::move(points);
    Rebuild();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    // With 0 as the first argument, a NaN radius compares false and gives 0.
    _edgeRadius = std::max(0.0F, radius);
    Rebuild();
}

void EdgeCollider2D::BuildShapes(ShapeSink& sink) const {
    if (_points.size() < 2) {
        WarnOnce("needs at least 2 edge points");
        return;
    }
    // The line stays open: 4 points give 3 edges.
    for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
        sink.AddEdge(_points[i] + offset(), _points[i + 1] + offset(), _edgeRadius);
    }
}

} // namespace Runtime
