#pragma once
#include "game/ui/click_helper.h"
#include "game/ui/i_joystick.h"
#include "game/ui/joystick.h"
#include "runtime/ui/pointer_event_data.h"

namespace Engine::UI {

/// What JoyPad and CombineJoystick share: a click helper, the background's home position,
/// the tracked pointer and the tap flags.
class PadJoystick : public Joystick, public IJoystick {
public:
    ClickHelper clickHelper;
    /// The background's canvas position at start, where it returns on release.
    Runtime::Vector2 fixedPosition{};
    /// How far (in radii) the pointer may pull before a dragging background follows it.
    float moveThreshold = 1.0F;
    /// The pointer being tracked, PointerEventData::kNone when idle.
    int pointerId = Runtime::PointerEventData::kNone;

    void SetMode(JoystickType type) { joystickType = type; }

    void Awake() override;
    void Start() override;

    bool IsTapped() const override { return _isTapped; }
    void SetIsTapped(bool tapped) override { _isTapped = tapped; }
    bool IsDoubleTapped() const override { return _isDoubleTapped; }
    void SetIsDoubleTapped(bool tapped) override { _isDoubleTapped = tapped; }
    bool DoubleTapEnabled() const override { return clickHelper.DoubleClickEnabled; }
    void SetDoubleTapEnabled(bool enabled) override { clickHelper.DoubleClickEnabled = enabled; }
    bool IsPressing() const override { return _isPressing; }
    Runtime::Vector2 Direction() const override { return Joystick::Direction(); }

protected:
    bool _isTapped = false;
    bool _isDoubleTapped = false;
    bool _isPressing = false;
};

} // namespace Engine::UI
