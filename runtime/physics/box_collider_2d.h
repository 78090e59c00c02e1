#pragma once
#include "runtime/physics/collider_2d.h"

namespace Runtime {

/// A box of `size` local units centred at the offset.
class BoxCollider2D : public Collider2D {
public:
    /// Width and height in local units (1 × 1 by default).
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);

protected:
    void BuildShapes(ShapeSink& sink) const override;

private:
    Vector2 _size{1.0F, 1.0F};
};

} // namespace Runtime
