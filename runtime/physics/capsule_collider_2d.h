#pragma once
#include "runtime/physics/collider_2d.h"

namespace Runtime {

/// Which way a capsule's long side runs.
enum class CapsuleDirection2D { Vertical, Horizontal };

/// A stadium shape (a limb) of `size` local units: one fixture, a polygon around the long axis
/// rounded by the capsule's radius (see CapsuleShape). A capsule no longer than it is wide is a circle.
class CapsuleCollider2D : public Collider2D {
public:
    /// Width and height in local units (0.5 × 1 by default).
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);
    /// The long side's direction (vertical by default).
    CapsuleDirection2D direction() const { return _direction; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void BuildShapes(ShapeSink& sink) const override;

private:
    Vector2 _size{0.5F, 1.0F};
    CapsuleDirection2D _direction = CapsuleDirection2D::Vertical;
};

} // namespace Runtime
