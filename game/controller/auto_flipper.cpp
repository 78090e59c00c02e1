#include "game/controller/auto_flipper.h"

#include <cmath>

#include "runtime/core/game_object.h"

namespace Karvo::Controller {

float AutoFlipper::ScaleX(Runtime::Vector2 right) {
    // Signed angle from `right` to the world's right, counter-clockwise positive.
    const float a = std::atan2(-right.y, right.x);
    return a < 0.0F ? 1.0F : -1.0F;
}

void AutoFlipper::Update() { transform().SetLocalScale({ScaleX(transform().right()), 1.0F}); }

} // namespace Karvo::Controller
