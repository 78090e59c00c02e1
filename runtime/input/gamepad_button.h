#pragma once

namespace Runtime {

/// Buttons of a game controller, in SDL's game-controller layout (South is A on an Xbox pad).
enum class GamepadButton {
    South = 0,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

} // namespace Runtime
