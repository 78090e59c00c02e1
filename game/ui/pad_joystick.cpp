/*
 * Sets up what the pads share: the click helper's callbacks raise tap flags, which nothing here
 * lowers again, and Start records the background's home position.
 */
#include "game/ui/pad_joystick.h"

#include "runtime/ui/rect_transform.h"

namespace Engine::UI {

void PadJoystick::Awake() {
    clickHelper.SingleClickThreshold = 0.25F;
    clickHelper.DoubleClickThreshold = 0.25F;
    clickHelper.DoubleClickEnabled = false;
    // The limit applies to the squared length: 1e-10 means a direction shorter than 0.00001.
    clickHelper.OnSingleClick([this] {
        // A tap is a press that never left the dead zone.
        if ((Direction() - Runtime::Vector2::zero()).sqrMagnitude() < 1e-10F) {
            _isTapped = true;
        }
    });
    clickHelper.OnDoubleClick([this] { _isDoubleTapped = true; });
    moveThreshold = 1.0F;
    pointerId = Runtime::PointerEventData::kNone;
}

void PadJoystick::Start() {
    Joystick::Start();
    if (background) {
        fixedPosition = background->WorldPosition();
    }
}

} // namespace Engine::UI
