/*
 * Hands a resizable box to the shape sink and rebuilds after each size change.
 */
#include "runtime/physics/box_collider_2d.h"

#include "runtime/physics/shape_sink.h"

namespace Runtime {

void BoxCollider2D::SetSize(Vector2 size) {
    _size = size;
    Rebuild();
}

void BoxCollider2D::BuildShapes(ShapeSink& sink) const { sink.AddBox(offset(), _size); }

} // namespace Runtime
