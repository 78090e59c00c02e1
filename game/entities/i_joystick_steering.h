#pragma once

class Joystick;

namespace Engine::Entities {

/// Steering fed by an on-screen joystick: the player's controller on the fighter's root object and
/// the aim follower on its aim object implement it.
class IJoystickSteering {
public:
    virtual ~IJoystickSteering() = default;
    /// The joystick to read from now on (not owned; hold it by a weak handle).
    virtual void SetJoystick(Joystick* joystick) = 0;

protected:
    IJoystickSteering() = default;
    IJoystickSteering(const IJoystickSteering&) = default;
    IJoystickSteering& operator=(const IJoystickSteering&) = default;
};

} // namespace Engine::Entities
