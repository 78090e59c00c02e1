#pragma once
#include "runtime/core/vector2.h"

namespace Runtime {

class Collider2D;

/// What a line or ray cast met first. Valid until the end of the frame; hold Refs to keep it.
struct RaycastHit2D {
    /// The collider hit, or null when nothing was.
    Collider2D* collider = nullptr;
    /// Where the line meets the collider's surface, world units.
    Vector2 point{};
    /// The surface normal there, unit length, pointing out of the collider.
    Vector2 normal{};
    /// How far along the line, 0 (start) to 1 (end).
    float fraction = 0.0F;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace Runtime
