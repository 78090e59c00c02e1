/*
 * Polls keys and game controllers and replays them on a joystick as presses, drags and releases.
 * Start builds one virtual pointer for each device other than Pointer, OnEnable registers the
 * component with the event system, and PollDevices then turns each device's state into calls on
 * its own pointer. Disabling unregisters it and lets go of whatever is held.
 */
#include "game/ui/joystick_input.h"

#include "game/ui/joystick.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/render/display.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/graphic.h"

using Runtime::GamepadButton;
using Runtime::KeyCode;
using Runtime::Vector2;

namespace Engine::UI {
namespace {

// Filled by position below, so the order up, down, left, right matters.
struct KeySet {
    int up, down, left, right;
    std::vector<int> fire;
};

const KeySet kWasd{KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D, {KeyCode::Space}};
const KeySet kArrows{KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow,
                     {KeyCode::RightControl, KeyCode::Return, KeyCode::KeypadEnter}};

// Opposite keys cancel out: left and right together give 0. Two neighbouring keys give a diagonal
// such as (1, 1), which is longer than 1.
Vector2 KeyDirection(const Runtime::Input& in, const KeySet& keys) {
    auto held = [&in](int key) { return in.GetKey(key) ? 1.0F : 0.0F; };
    return {held(keys.right) - held(keys.left), held(keys.up) - held(keys.down)};
}

bool KeyFire(const Runtime::Input& in, const KeySet& keys) {
    for (int key : keys.fire) {
        // Tests the moment of pressing, not holding, so a fire key kept down fires once.
        if (in.GetKeyDown(key)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<InputDevice> JoystickInput::LeftPlayerDevices() {
    // The two sides take different key sets and controller indices, so one key or pad never steers
    // both.
    return {InputDevice::Pointer(), InputDevice::KeyboardWasd(), InputDevice::GameController(0)};
}

std::vector<InputDevice> JoystickInput::RightPlayerDevices() {
    return {InputDevice::Pointer(), InputDevice::KeyboardArrows(), InputDevice::GameController(1)};
}

void JoystickInput::Start() {
    if (!joystick) {
        // An explicitly assigned joystick wins; the object's own is only the fallback.
        joystick = GetComponent<Joystick>();
    }
    Joystick* target = joystick.get();
    if (target == nullptr) {
        Runtime::Log::Error("JoystickInput on '" + gameObject().name() + "' has no joystick to play");
        return;
    }
    bool pointer = false;
    // The list is read once here, so later changes to devices have no effect on the drivers.
    for (const InputDevice& device : devices) {
        if (device.kind == InputDevice::Kind::Pointer) {
            pointer = true;
        } else {
            _drivers.push_back({device, std::make_unique<VirtualPointer>(*target)});
        }
    }
    if (!pointer) {
        // Touches and the mouse find the pad through its graphics, so turning off their raycasts
        // leaves it to the other devices.
        for (Runtime::Graphic* g : target->gameObject().GetComponentsInChildren<Runtime::Graphic>(true)) {
            g->raycastTarget = false;
        }
    }
}

JoystickInput::Steer JoystickInput::Read(const InputDevice& device, const Runtime::Input& in) const {
    switch (device.kind) {
    case InputDevice::Kind::KeyboardWasd: return {KeyDirection(in, kWasd), KeyFire(in, kWasd)};
    case InputDevice::Kind::KeyboardArrows: return {KeyDirection(in, kArrows), KeyFire(in, kArrows)};
    case InputDevice::Kind::Keyboard:
        // The sets add up, so W with the down arrow cancels out and W with the up arrow gives 2 on
        // that axis.
        return {KeyDirection(in, kWasd) + KeyDirection(in, kArrows), KeyFire(in, kWasd) || KeyFire(in, kArrows)};
    case InputDevice::Kind::GameController: {
        const int pad = device.index;
        auto held = [&](GamepadButton b) { return in.GetGamepadButton(pad, b) ? 1.0F : 0.0F; };
        Vector2 direction{held(GamepadButton::DPadRight) - held(GamepadButton::DPadLeft),
                          held(GamepadButton::DPadUp) - held(GamepadButton::DPadDown)};
        // The d-pad has priority; the stick counts only while the d-pad gives no direction.
        if (direction == Vector2::zero()) {
            const Vector2 stick = in.GamepadStick(pad);
            // The length is compared, not each axis: (0.2, 0.2) is about 0.28 long and reads as
            // centred at 0.3. A stick beyond the limit is passed on unscaled.
            direction = stick.magnitude() > stickDeadZone ? stick : Vector2::zero();
        }
        return {direction, in.GetGamepadButtonDown(pad, GamepadButton::South)};
    }
    case InputDevice::Kind::Pointer: break;
    }
    return {};
}

// Must be matched by the removal in OnDisable, since the event system is given a reference to this
// component.
void JoystickInput::OnEnable() { Runtime::GameLoop::Current().eventSystem().AddDriver(*this); }

void JoystickInput::PollDevices() {
    Runtime::Display* display = Runtime::GameLoop::Current().display();
    if (display == nullptr) {
        return;
    }
    // Behind a popup the devices play nothing: a stick held when it opened is let go (which
    // does not fire while the popup is open) and is pressed again once it has closed.
    if (Runtime::GameLoop::Current().eventSystem().modalOpen()) {
        for (Driver& driver : _drivers) {
            driver.pointer->Release();
        }
        return;
    }
    const Runtime::Input& in = display->input();
    for (Driver& driver : _drivers) {
        const Steer steer = Read(driver.device, in);
        VirtualPointer& pointer = *driver.pointer;
        // Fire is handled before the direction. With a direction held, the release fires the
        // joystick and the Hold below presses it again in the same poll, so steering goes on.
        if (steer.fire) {
            if (pointer.held()) {
                pointer.Release();
            } else {
                pointer.Fire(); // a tap
            }
        }
        if (steer.direction == Vector2::zero()) {
            // Reached on every poll while the device is idle, so Release has to tolerate a pointer
            // that is not held.
            pointer.Release(); // letting go of the keys or the stick is a release, as lifting a finger
        } else {
            pointer.Hold(steer.direction);
        }
    }
}

void JoystickInput::OnDisable() {
    Runtime::GameLoop::Current().eventSystem().RemoveDriver(*this);
    for (Driver& driver : _drivers) {
        // Without this the joystick would keep its last direction, as no further poll would
        // release it.
        driver.pointer->Release();
    }
}

} // namespace Engine::UI
