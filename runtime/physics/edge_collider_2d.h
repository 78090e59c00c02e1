#pragma once
#include <vector>

#include "runtime/physics/collider_2d.h"

namespace Runtime {

/// An open polyline of two-sided segments through `points` (local units, shifted by the
/// offset): ground outlines and borders. Segments shorter than 5 mm are skipped.
class EdgeCollider2D : public Collider2D {
public:
    /// Most points accepted; the rest are dropped with a warning.
    static constexpr std::size_t kMaxPoints = 256;

    /// One segment from (−0.5, 0) to (0.5, 0).
    EdgeCollider2D();

    /// The polyline, local units; setting rebuilds the segments.
    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);
    /// Thickness around the line, local units.
    float edgeRadius() const { return _edgeRadius; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(ShapeSink& sink) const override;

private:
    std::vector<Vector2> _points;
    float _edgeRadius = 0.0F;
};

} // namespace Runtime
