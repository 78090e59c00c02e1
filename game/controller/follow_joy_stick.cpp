/*
 * Each frame moves the anchor to the head, then turns the stick's direction into a local offset
 * from that anchor.
 */
#include "game/controller/follow_joy_stick.h"

#include "game/ui/joystick.h"
#include "runtime/core/transform.h"

namespace Karvo::Controller {

void FollowJoyStick::SetJoystick(Joystick* joystick) { _joyStick = joystick; }

void FollowJoyStick::OnMove(Runtime::Vector2 direction) {
    const Runtime::Vector2 p = direction * kReach;
    // The offset is local, so an unchanged one needs no rewrite; the squared limit means a change
    // under 0.00001 units.
    if ((p - position).sqrMagnitude() < 1e-10F) {
        return;
    }
    position = p;
    transform().SetLocalPosition(p);
}

void FollowJoyStick::Update() {
    FollowHead();
    const Joystick* stick = _joyStick.get();
    if (Active() && stick != nullptr) {
        OnMove(stick->Direction());
    }
}

} // namespace Karvo::Controller
