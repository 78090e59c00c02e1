#pragma once
#include "runtime/core/vector2.h"

namespace Engine::UI {

/// What a fighter's steering reads from a touch joystick. The tap flags are latches: the
/// joystick only sets them; the reader clears them.
class IJoystick {
public:
    virtual ~IJoystick() = default;

    virtual bool IsTapped() const = 0;
    virtual void SetIsTapped(bool tapped) = 0;
    virtual bool IsDoubleTapped() const = 0;
    virtual void SetIsDoubleTapped(bool tapped) = 0;
    /// The click helper's DoubleClickEnabled.
    virtual bool DoubleTapEnabled() const = 0;
    virtual void SetDoubleTapEnabled(bool enabled) = 0;
    /// A pointer is held on the joystick.
    virtual bool IsPressing() const = 0;
    virtual Runtime::Vector2 Direction() const = 0;
};

} // namespace Engine::UI
