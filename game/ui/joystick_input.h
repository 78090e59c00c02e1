#pragma once
#include <memory>
#include <vector>

#include "game/ui/input_device.h"
#include "game/ui/virtual_pointer.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"
#include "runtime/ui/event_system.h"

class Joystick;

namespace Runtime {
class Input;
}

namespace Engine::UI {

/// Lets keyboards and game controllers play a joystick through virtual pointers (one per
/// device): a held direction presses and drags the pointer, letting go of every direction
/// releases it (the joystick fires), and the fire button releases it at once, pressing again
/// when a direction is still held (a tap when none is). Without Pointer among the devices the
/// pad ignores touches and the mouse. While a modal layer is open (a popup) the devices let go
/// and play nothing. The devices are read in the engine's input step (as a pointer driver), so a
/// press reaches the joystick before that frame's physics steps. Put it on the joystick's
/// object; set devices before start.
class JoystickInput : public Runtime::Component, public Runtime::IPointerDriver {
public:
    /// One player by default: touch and mouse, both key sets and the first controller.
    std::vector<InputDevice> devices{InputDevice::Pointer(), InputDevice::Keyboard(), InputDevice::GameController(0)};
    /// The joystick it plays; the object's own when left empty.
    Runtime::Ref<Joystick> joystick;
    /// Stick deflections at or below it read as centred (worn sticks drift).
    float stickDeadZone = 0.3F;

    /// The versus sides: the left pad takes WASD + Space, touch/mouse and the first controller;
    /// the right one arrows + Right Ctrl/Return, touch and the second controller.
    static std::vector<InputDevice> LeftPlayerDevices();
    static std::vector<InputDevice> RightPlayerDevices();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void PollDevices() override;

private:
    struct Steer {
        Runtime::Vector2 direction;
        bool fire = false;
    };
    struct Driver {
        InputDevice device;
        std::unique_ptr<VirtualPointer> pointer;
    };

    Steer Read(const InputDevice& device, const Runtime::Input& input) const;

    std::vector<Driver> _drivers;
};

} // namespace Engine::UI
