#pragma once
#include "game/ui/pad_joystick.h"

namespace Engine::UI {

/// The match's touch joystick: tracks one pointer at a time, may jump to where the finger lands
/// (when not Fixed), lights the arrow of the dominant direction and detects taps on game time.
class JoyPad : public PadJoystick {
public:
    void OnPointerDown(const Runtime::PointerEventData& e) override;
    /// Any pointer's drag moves the input (only the tracked pointer is pressing it).
    void OnDrag(const Runtime::PointerEventData& e) override;
    void OnPointerUp(const Runtime::PointerEventData& e) override;

private:
    void UpdateArrows();
};

} // namespace Engine::UI
