#pragma once
#include <array>

#include "runtime/physics/contact_point_2d.h"

namespace Runtime {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

/// A contact as handed to OnCollisionEnter2D/Stay2D/Exit2D. Valid only during the call: hold
/// Ref<Collider2D> to keep a collider. Both colliders are alive while it is delivered.
struct Collision2D {
    /// The other collider (never null).
    Collider2D* collider = nullptr;
    /// The receiver's own collider (never null).
    Collider2D* otherCollider = nullptr;
    /// The other collider's body, or null for a collider without a Rigidbody2D.
    Rigidbody2D* rigidbody = nullptr;
    /// The receiver's body, or null.
    Rigidbody2D* otherRigidbody = nullptr;
    /// Velocity of the other body relative to the receiver's, m/s (at the first contact point).
    Vector2 relativeVelocity{};
    /// Points in `contacts`; 0 on exit.
    int contactCount = 0;
    /// The points, receiver's view.
    std::array<ContactPoint2D, 2> contacts{};

    /// The other collider's object.
    GameObject& gameObject() const;
    /// The other collider's transform.
    Transform& transform() const;
    /// Point `index` (0 ≤ index < contactCount); out-of-range indices give the first slot.
    const ContactPoint2D& GetContact(int index) const {
        return contacts[static_cast<std::size_t>(index >= 0 && index < contactCount ? index : 0)];
    }
};

} // namespace Runtime
