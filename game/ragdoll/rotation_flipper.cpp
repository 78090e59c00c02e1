/*
 * Recomputes the object's mirroring from its current direction on each active update, keeping
 * nothing between frames.
 */
#include "game/ragdoll/rotation_flipper.h"

#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"

namespace RagdollCreatures {

void RotationFlipper::Update() {
    if (!activeRotationFlip) {
        return;
    }
    const Runtime::Vector2 right = transform().right();
    // Signed angle from our right to the world's right, counter-clockwise positive.
    const float a = std::atan2(-right.y, right.x) * Runtime::Mathf::Rad2Deg;
    Runtime::Vector2 scale{1.0F, 1.0F};
    // Both bounds are inclusive: turned 90 degrees, a is -90 and stays unflipped; turned 120, a is
    // -120 and flips.
    if (a < minRotation || a > endRotation) {
        switch (flipMode) {
        case FlipMode::X: scale.y = -1.0F; break;
        case FlipMode::Y: scale.x = -1.0F; break;
        case FlipMode::Z: break;
        }
    }
    transform().SetLocalScale(scale);
}

} // namespace RagdollCreatures
