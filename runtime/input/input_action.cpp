/*
 * Turns one frame's input state into phase reports for named actions. Update reads the bindings
 * through Any, or takes the mouse position, compares the result with the phase and value kept from
 * the last report, and passes changes to Report, which stores them and calls the matching event.
 * Update has to run once a frame, because the pressed sets it reads cover a single frame and a
 * skipped one can lose a tap.
 */
#include "runtime/input/input_action.h"

#include <utility>

#include "runtime/input/input.h"

namespace Runtime {
namespace {

/// Whether `test(pad)` holds for the binding's pad, or for any pad when it names none.
template <class F>
bool OnPads(const Input& input, const InputBinding& b, F&& test) {
    if (b.pad >= 0) {
        return test(b.pad);
    }
    for (int i = 0; i < input.gamepadCount(); ++i) {
        if (test(i)) {
            return true;
        }
    }
    return false;
}

} // namespace

InputAction::InputAction(std::string name, InputActionType type) : _name(std::move(name)), _type(type) {}

InputAction& InputAction::AddBinding(InputBinding binding) {
    _bindings.push_back(binding);
    return *this;
}

void InputAction::AddHandler(const Event::Handler& handler) {
    started.AddListener(handler);
    performed.AddListener(handler);
    canceled.AddListener(handler);
}

bool InputAction::Any(const Input& input, bool pressedThisFrame) const {
    for (const InputBinding& b : _bindings) {
        bool on = false;
        switch (b.source) {
        case InputBinding::Source::Key: on = pressedThisFrame ? input.GetKeyDown(b.code) : input.GetKey(b.code); break;
        case InputBinding::Source::Mouse: {
            const auto button = static_cast<MouseButton>(b.code);
            on = pressedThisFrame ? input.GetMouseButtonDown(button) : input.GetMouseButton(button);
            break;
        }
        case InputBinding::Source::Gamepad: {
            const auto button = static_cast<GamepadButton>(b.code);
            on = OnPads(input, b, [&](int i) {
                return pressedThisFrame ? input.GetGamepadButtonDown(i, button) : input.GetGamepadButton(i, button);
            });
            break;
        }
        // A position has no pressed state, so it never turns a Button action on.
        case InputBinding::Source::PointerPosition: break;
        }
        if (on) {
            return true;
        }
    }
    return false;
}

void InputAction::Update(const Input& input) {
    if (_type == InputActionType::Value) {
        for (const InputBinding& b : _bindings) {
            if (b.source != InputBinding::Source::PointerPosition) {
                continue;
            }
            const Vector2 value = input.mousePosition();
            // Without _hasValue the first position is reported even if it equals _value, which may
            // be left from before a Reset.
            if (_hasValue && value == _value) {
                return;
            }
            if (!_hasValue) {
                _hasValue = true;
                Report(InputActionPhase::Started, value);
            }
            Report(InputActionPhase::Performed, value);
            return;
        }
        return;
    }
    const bool held = Any(input, false);
    // A tap that is already over has held false but pressed true: Started and Performed go out
    // here and the test below adds Canceled in the same call. While the phase stays Performed, a
    // second binding going down reports nothing.
    if (_phase != InputActionPhase::Performed && (held || Any(input, true))) {
        Report(InputActionPhase::Started, Vector2::right());
        Report(InputActionPhase::Performed, Vector2::right());
    }
    if (!held && _phase == InputActionPhase::Performed) {
        Report(InputActionPhase::Canceled, Vector2::zero());
    }
}

void InputAction::Reset() {
    if (_type == InputActionType::Button && _phase == InputActionPhase::Performed) {
        Report(InputActionPhase::Canceled, Vector2::zero());
    }
    // A button still held when updates resume counts as a new press, because Waiting lets Started
    // through again.
    _phase = InputActionPhase::Waiting;
    _hasValue = false;
}

void InputAction::Report(InputActionPhase phase, Vector2 value) {
    // Stored before the handlers run, so one that asks the action for phase() gets the phase being
    // reported.
    _phase = phase;
    _value = value;
    const CallbackContext context{this, phase, value};
    switch (phase) {
    case InputActionPhase::Started: started.Invoke(context); break;
    case InputActionPhase::Performed: performed.Invoke(context); break;
    case InputActionPhase::Canceled: canceled.Invoke(context); break;
    case InputActionPhase::Waiting: break;
    }
}

} // namespace Runtime
