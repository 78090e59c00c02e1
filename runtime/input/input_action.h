#pragma once
#include <string>
#include <vector>

#include "runtime/core/multicast_event.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"
#include "runtime/input/gamepad_button.h"
#include "runtime/input/mouse_button.h"

namespace Runtime {

class Input;

/// Where an action is in its cycle; every report of an action carries one of the last three.
enum class InputActionPhase { Waiting, Started, Performed, Canceled };

/// Button: pressed or not. Value: a 2D value (the pointer position).
enum class InputActionType { Button, Value };

/// One control an action listens to.
struct InputBinding {
    enum class Source { Key, Mouse, Gamepad, PointerPosition };
    Source source = Source::Key;
    /// SDL key code (KeyCode), MouseButton or GamepadButton value.
    int code = 0;
    /// Game controller index for Gamepad; -1 listens to every controller.
    int pad = -1;

    static InputBinding Key(int keycode) { return {Source::Key, keycode, -1}; }
    static InputBinding Mouse(MouseButton button) { return {Source::Mouse, static_cast<int>(button), -1}; }
    static InputBinding Gamepad(GamepadButton button, int pad = -1) { return {Source::Gamepad, static_cast<int>(button), pad}; }
    /// The mouse position in logical view pixels, y down (a Value action's binding).
    static InputBinding PointerPosition() { return {Source::PointerPosition, 0, -1}; }
};

/// A named action read from the engine's input once a frame. A Button action reports Started
/// then Performed in the frame any of its bindings goes down (a tap inside one frame still
/// gives all three reports) and Canceled when the last one is let go. A Value action reports
/// Started on its first change, then Performed on every change of its value. Handlers run on
/// the main thread, in the frame the input arrived.
class InputAction {
public:
    /// What a handler gets; valid during the call.
    struct CallbackContext {
        const InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        Vector2 value{};

        bool started() const { return phase == InputActionPhase::Started; }
        bool performed() const { return phase == InputActionPhase::Performed; }
        bool canceled() const { return phase == InputActionPhase::Canceled; }
        /// The 2D value (a Value action), or (1, 0) while a button is pressed and (0, 0) after.
        Vector2 ReadValue() const { return value; }
    };
    using Event = MulticastEvent<const CallbackContext&>;

    InputAction(std::string name, InputActionType type);

    const std::string& name() const { return _name; }
    InputActionType type() const { return _type; }
    InputActionPhase phase() const { return _phase; }
    const std::vector<InputBinding>& bindings() const { return _bindings; }
    InputAction& AddBinding(InputBinding binding);

    /// One event per phase, and a way to hear every report with one handler.
    Event started;
    Event performed;
    Event canceled;
    /// Connects `handler` to started, performed and canceled.
    void AddHandler(const Event::Handler& handler);
    /// Connects a component's public handler to every phase; it is skipped once the component
    /// is destroyed.
    template <class T>
    void AddHandler(T& component, void (T::*method)(const CallbackContext&)) {
        AddHandler([target = Ref<T>(component), method](const CallbackContext& context) {
            if (T* t = target.get()) {
                (t->*method)(context);
            }
        });
    }

    /// Reads the bindings and reports what changed since the last call.
    void Update(const Input& input);
    /// Ends a press in progress with Canceled and forgets the value (the action is switched off).
    void Reset();

private:
    void Report(InputActionPhase phase, Vector2 value);
    /// Whether any binding is held (or went down this frame).
    bool Any(const Input& input, bool pressedThisFrame) const;

    std::string _name;
    InputActionType _type;
    std::vector<InputBinding> _bindings;
    InputActionPhase _phase = InputActionPhase::Waiting;
    Vector2 _value{};
    bool _hasValue = false;
};

} // namespace Runtime
