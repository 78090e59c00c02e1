#pragma once

namespace Engine::UI {

/// Something that can steer a joystick.
struct InputDevice {
    enum class Kind {
        Pointer,        ///< touch or mouse on the pad itself
        KeyboardWasd,   ///< W A S D, fire: Space
        KeyboardArrows, ///< arrow keys, fire: Right Ctrl or Return
        Keyboard,       ///< both key sets
        GameController, ///< left stick or d-pad of pad `index`, fire: South (A)
    };
    Kind kind = Kind::Pointer;
    /// Which game controller, in connection order.
    int index = 0;

    static InputDevice Pointer() { return {Kind::Pointer, 0}; }
    static InputDevice KeyboardWasd() { return {Kind::KeyboardWasd, 0}; }
    static InputDevice KeyboardArrows() { return {Kind::KeyboardArrows, 0}; }
    static InputDevice Keyboard() { return {Kind::Keyboard, 0}; }
    static InputDevice GameController(int index) { return {Kind::GameController, index}; }
};

} // namespace Engine::UI
