/*
 * Turns a direction held by code into pointer events queued for one joystick. Hold computes screen
 * points through PointFor and sends Down and Move, while Release sends Up at the last point sent.
 * The joystick is held by a Ref and looked up on each use, so once it is gone nothing more is
 * queued.
 */
#include "game/ui/virtual_pointer.h"

#include "game/ui/joystick.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"

using Runtime::PointerInput;
using Runtime::Vector2;

namespace Engine::UI {

VirtualPointer::VirtualPointer(Joystick& target)
    : _target(target), _pointerId(Runtime::GameLoop::Current().eventSystem().AllocateVirtualPointerId()) {}

VirtualPointer::~VirtualPointer() {
    // A pointer left pressed would pin its joystick (a JoyPad tracks one pointer).
    if (Runtime::GameLoop::HasCurrent()) {
        Release();
    }
}

bool VirtualPointer::PointFor(Vector2 direction, Vector2& out) const {
    const Joystick* joystick = _target.get();
    const Runtime::RectTransform* background = joystick ? joystick->background.get() : nullptr;
    if (background == nullptr) {
        return false;
    }
    const float scale = joystick->canvas() ? joystick->canvas()->scaleFactor() : 1.0F;
    const Vector2 radius = background->size() / 2.0F;
    // Half the background's size is its radius on each axis; the canvas scale then turns the sum
    // into screen pixels. With size 200 x 200, scale 2 and direction (1, 0), the point lies 200
    // pixels right of the centre.
    out = (background->WorldPosition() + Vector2::Scale(direction, radius)) * scale;
    return true;
}

void VirtualPointer::Send(PointerInput::Kind kind, Vector2 position) {
    Joystick* joystick = _target.get();
    if (joystick == nullptr) {
        return;
    }
    Runtime::GameLoop::Current().eventSystem().Queue(
        {kind, _pointerId, position, Runtime::Ref<Runtime::GameObject>(joystick->gameObject())});
    _last = position;
}

void VirtualPointer::Hold(Vector2 direction) {
    // Only longer vectors are shortened: (3, 4) becomes (0.6, 0.8), while (0.3, 0) keeps its
    // partial deflection.
    if (direction.sqrMagnitude() > 1.0F) {
        direction = direction.normalized();
    }
    Vector2 centre;
    Vector2 at;
    if (!PointFor(Vector2::zero(), centre) || !PointFor(direction, at)) {
        return;
    }
    _direction = direction;
    if (!_held) {
        // Down at the centre, then out: a joystick that jumps to the press point stays put.
        _held = true;
        Send(PointerInput::Kind::Down, centre);
    }
    // Holding an unchanged point queues nothing, and a press with zero direction sends Down alone.
    if (at != _last) {
        Send(PointerInput::Kind::Move, at);
    }
}

void VirtualPointer::Release() {
    if (!_held) {
        return;
    }
    _held = false;
    Send(PointerInput::Kind::Up, _last);
}

void VirtualPointer::Fire() {
    if (_held) {
        const Vector2 direction = _direction;
        Release();
        Hold(direction);
    } else {
        Hold(Vector2::zero());
        Release();
    }
}

} // namespace Engine::UI
