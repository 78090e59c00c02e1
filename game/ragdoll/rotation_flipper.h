#pragma once
#include "runtime/core/component.h"

namespace RagdollCreatures {

/// Sprite flipping by angle: while active, every frame the object's local scale is (1, 1) when
/// the signed angle a from its right direction to the world's right lies in [minRotation,
/// endRotation], else mirrored by flipMode. A held gun turned past straight up stays upright.
/// Main thread only.
class RotationFlipper : public Runtime::Component {
public:
    /// X mirrors the y scale, Y the x scale; Z mirrors depth, which a 2D scene does not show
    /// (the scale stays (1, 1)).
    enum class FlipMode { X = 0, Y = 1, Z = 2 };

    bool activeRotationFlip = false;
    /// Degrees.
    float minRotation = -90.0F;
    float endRotation = 90.0F;
    FlipMode flipMode = FlipMode::X;

    void Update() override;
};

} // namespace RagdollCreatures
