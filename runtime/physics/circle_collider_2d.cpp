/*
 * Stores the radius; each rebuild passes it to the sink as one circle at the offset.
 */
#include "runtime/physics/circle_collider_2d.h"

#include "runtime/physics/shape_sink.h"

namespace Runtime {

void CircleCollider2D::SetRadius(float radius) {
    _radius = radius;
    Rebuild();
}

void CircleCollider2D::BuildShapes(ShapeSink& sink) const { sink.AddCircle(offset(), _radius); }

} // namespace Runtime
