#pragma once
#include "game/ui/pad_joystick.h"

namespace Engine::UI {

/// A joystick whose background is dragged along when the pointer pulls past its rim (when not
/// Fixed). Its pointer events are plain Joystick ones: no tap detection, IsPressing stays false.
class CombineJoystick : public PadJoystick {
protected:
    void HandleInput(float magnitude, Runtime::Vector2 normalised, Runtime::Vector2 radius) override;
};

} // namespace Engine::UI
