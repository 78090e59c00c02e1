#pragma once
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"
#include "runtime/ui/event_system.h"

class Joystick;

namespace Engine::UI {

/// A pointer pressed straight onto one joystick by code (keyboard, game controller, an
/// autopilot), with its own pointer id, so the joystick sees the same down, drag and up events
/// as from a finger: releasing it fires. Events go through the engine's event system and arrive
/// at the next input step. Main thread; needs a running engine.
class VirtualPointer {
public:
    explicit VirtualPointer(Joystick& target);
    ~VirtualPointer();
    VirtualPointer(const VirtualPointer&) = delete;
    VirtualPointer& operator=(const VirtualPointer&) = delete;

    /// Presses (when up) and holds the pointer at the background's centre plus `direction`
    /// (clamped to the unit circle) times its radius.
    void Hold(Runtime::Vector2 direction);
    /// Lifts the pointer (the joystick fires); nothing when it is up.
    void Release();
    /// A fire while steering: a release, then a new press at the same direction when held;
    /// a quick tap at the centre when up.
    void Fire();

    bool held() const { return _held; }
    int pointerId() const { return _pointerId; }

private:
    /// Screen pixel for `direction`; false when the joystick or its background is gone.
    bool PointFor(Runtime::Vector2 direction, Runtime::Vector2& out) const;
    void Send(Runtime::PointerInput::Kind kind, Runtime::Vector2 position);

    Runtime::Ref<Joystick> _target;
    int _pointerId;
    bool _held = false;
    Runtime::Vector2 _direction{};
    Runtime::Vector2 _last{};
};

} // namespace Engine::UI
