#pragma once
#include <vector>

#include "runtime/physics/collider_2d.h"

namespace Runtime {

/// A convex polygon of up to 8 points in local units, shifted by the offset. More points are
/// reduced to an 8-corner hull, a concave outline becomes its hull (both logged once).
class PolygonCollider2D : public Collider2D {
public:
    /// A unit square.
    PolygonCollider2D();

    /// The outline, local units; setting rebuilds the shape.
    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildShapes(ShapeSink& sink) const override;

private:
    std::vector<Vector2> _points;
};

} // namespace Runtime
