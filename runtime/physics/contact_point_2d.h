#pragma once
#include "runtime/core/vector2.h"

namespace Runtime {

class Collider2D;

/// One point of a contact, in world units, as seen from `otherCollider` (the receiver).
struct ContactPoint2D {
    Vector2 point{};
    /// Unit normal pointing from `collider` towards `otherCollider`.
    Vector2 normal{};
    /// Distance between the surfaces at this point; negative when they overlap.
    float separation = 0.0F;
    /// Velocity of `collider`'s body relative to `otherCollider`'s at this point, m/s.
    Vector2 relativeVelocity{};
    /// The other collider.
    Collider2D* collider = nullptr;
    /// The receiving collider.
    Collider2D* otherCollider = nullptr;
};

} // namespace Runtime
