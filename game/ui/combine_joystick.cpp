/*
 * Drags the background after a pointer that pulls too far, then leaves clamping to Joystick.
 */
#include "game/ui/combine_joystick.h"

#include "runtime/ui/rect_transform.h"

namespace Engine::UI {

void CombineJoystick::HandleInput(float magnitude, Runtime::Vector2 normalised, Runtime::Vector2 radius) {
    if (joystickType != JoystickType::Fixed && magnitude > moveThreshold && background) {
        // At threshold 1, magnitude 1.5 and radius 100 it moves 50 units, leaving the pointer one
        // radius from the centre.
        background->anchoredPosition += Runtime::Vector2::Scale(normalised * (magnitude - moveThreshold), radius);
    }
    Joystick::HandleInput(magnitude, normalised, radius);
}

} // namespace Engine::UI
