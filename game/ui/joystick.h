#pragma once
#include "runtime/core/component.h"
#include "runtime/core/multicast_event.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"
#include "runtime/ui/pointer_handlers.h"

namespace Runtime {
class Canvas;
class GameObject;
class RectTransform;
} // namespace Runtime

/// Restricts a joystick's input to one axis.
enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

/// How a joystick's background behaves when a finger lands.
enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };

/// An on-screen virtual joystick on a canvas: the pointer's offset from the background's centre,
/// in background radii, becomes the input vector; every release raises onFire.
class Joystick : public Runtime::Component,
                 public Runtime::IPointerDownHandler,
                 public Runtime::IDragHandler,
                 public Runtime::IPointerUpHandler {
public:
    /// Raised on every pointer release (the attack trigger).
    Runtime::MulticastEvent<> onFire;
    /// How far the handle travels, as a fraction of the background's radius.
    float handleRange = 1.0F;
    /// Input magnitudes at or below it count as no input.
    float deadZone = 0.0F;
    AxisOptions axisOptions = AxisOptions::Both;
    /// Snap that component of Direction() to -1, 0 or 1.
    bool snapX = false;
    bool snapY = false;
    /// The base and the knob (a child of the base).
    Runtime::Ref<Runtime::RectTransform> background;
    Runtime::Ref<Runtime::RectTransform> handle;
    /// Arrow markers lit by JoyPad for the dominant direction.
    Runtime::Ref<Runtime::GameObject> down;
    Runtime::Ref<Runtime::GameObject> up;
    Runtime::Ref<Runtime::GameObject> left;
    Runtime::Ref<Runtime::GameObject> right;
    JoystickType joystickType = JoystickType::Fixed;
    /// Current input, each component in [-1, 1] (inside the unit circle).
    Runtime::Vector2 input{};

    /// input.x, snapped when snapX is set.
    float Horizontal() const;
    /// input.y, snapped when snapY is set.
    float Vertical() const;
    /// (Horizontal(), Vertical()).
    Runtime::Vector2 Direction() const;

    void Start() override;
    /// Same as a drag with the same event.
    void OnPointerDown(const Runtime::PointerEventData& e) override;
    /// Turns the pointer's position into input and moves the handle.
    void OnDrag(const Runtime::PointerEventData& e) override;
    /// Clears the input, centres the handle, raises onFire (not while a modal layer is open).
    void OnPointerUp(const Runtime::PointerEventData& e) override;

    /// The enclosing canvas found at start (null when the joystick is not on one).
    Runtime::Canvas* canvas() const { return _canvas.get(); }

protected:
    /// Axis of a component of Direction() for SnapFloat.
    enum class SnapAxis { Horizontal, Vertical };

    /// The input handling step: the dead zone, and keeping the input inside the unit circle.
    /// `radius` is half the background's size in canvas units.
    virtual void HandleInput(float magnitude, Runtime::Vector2 normalised, Runtime::Vector2 radius);
    /// Snaps one component of the input to -1, 0 or 1 by the input's angle from up.
    float SnapFloat(float value, SnapAxis axis) const;

    Runtime::Ref<Runtime::RectTransform> _baseRect;
    Runtime::Ref<Runtime::Canvas> _canvas;
};
