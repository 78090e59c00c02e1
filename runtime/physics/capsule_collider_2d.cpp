/*
 * Reduces a size and a direction to a capsule or a circle for the shape sink. Both setters
 * rebuild, since either value can change the outcome.
 */
#include "runtime/physics/capsule_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "runtime/physics/shape_sink.h"

namespace Runtime {

void CapsuleCollider2D::SetSize(Vector2 size) {
    _size = size;
    Rebuild();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    _direction = direction;
    Rebuild();
}

void CapsuleCollider2D::BuildShapes(ShapeSink& sink) const {
    const bool vertical = _direction == CapsuleDirection2D::Vertical;
    const float across = std::fabs(vertical ? _size.x : _size.y);
    const float along = std::fabs(vertical ? _size.y : _size.x);
    if (!std::isfinite(across) || !std::isfinite(along)) {
        sink.AddCircle(offset(), across); // The sink logs and skips it.
        return;
    }
    const float radius = across * 0.5F;
    // Half the distance between the end centres. The default 0.5 × 1 gives radius 0.25 and half
    // 0.25; a vertical 2 × 1 gives -0.5 and becomes a circle of radius 1.
    const float half = along * 0.5F - radius;
    if (half <= ShapeSink::kMinExtent) {
        sink.AddCircle(offset(), std::max(radius, along * 0.5F));
        return;
    }
    const Vector2 axis = vertical ? Vector2{0.0F, half} : Vector2{half, 0.0F};
    sink.AddCapsule(offset() - axis, offset() + axis, radius);
}

} // namespace Runtime
