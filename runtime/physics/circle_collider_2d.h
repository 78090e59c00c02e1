#pragma once
#include "runtime/physics/collider_2d.h"

namespace Runtime {

/// A circle of `radius` local units centred at the offset (scaled by the larger scale axis).
class CircleCollider2D : public Collider2D {
public:
    /// Radius in local units (0.5 by default).
    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ShapeSink& sink) const override;

private:
    float _radius = 0.5F;
};

} // namespace Runtime
