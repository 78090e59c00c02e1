#pragma once
#include "runtime/core/component.h"
#include "runtime/core/vector2.h"

namespace Karvo::Controller {

/// Mirrors its object horizontally by the sign of its rotation, so a drawing keeps its top side
/// up whichever way it points: local scale (1, 1) while turned counter-clockwise from the world's
/// right (up to half a turn), (−1, 1) otherwise. Main thread only.
class AutoFlipper : public Runtime::Component {
public:
    /// The local scale x for an object whose right direction is `right` (world units).
    static float ScaleX(Runtime::Vector2 right);

    void Update() override;
};

} // namespace Karvo::Controller
