#pragma once
#include <string>
#include <vector>

#include "game/ui/input_device.h"
#include "game/ui/joystick.h"
#include "runtime/core/vector2.h"

namespace Runtime {
class Transform;
}
namespace Engine::UI {
class JoyPad;
}

namespace Karvo::Content {

/// Resource path of the match joystick template: a JoyPad on its own canvas (or under the
/// given parent, which must be inside a canvas), steered by touch, mouse, the keyboard and the first game controller.
inline constexpr const char* kJoyPadPath = "Prefabs/UI/JoyPad";

/// Where a JoyPad sits and what plays it.
struct JoyPadLayout {
    std::string name = "JoyPad";
    /// Anchor in the parent (fractions) and the pad's centre offset from it, canvas units.
    Runtime::Vector2 anchor{0.14F, 0.24F};
    Runtime::Vector2 position{};
    /// The touch area around the pad that catches fingers (and, when not Fixed, where it may jump).
    Runtime::Vector2 touchArea{560.0F, 560.0F};
    JoystickType type = JoystickType::Fixed;
    std::vector<Engine::UI::InputDevice> devices{Engine::UI::InputDevice::Pointer(), Engine::UI::InputDevice::Keyboard(),
                                                 Engine::UI::InputDevice::GameController(0)};
};

/// The two pads of a duel on one device: the left player's (bottom left: WASD + Space, touch,
/// the first controller) and the right player's (mirrored: arrows + Right Ctrl/Return, touch,
/// the second controller).
JoyPadLayout LeftPlayerPad();
JoyPadLayout RightPlayerPad();

/// Builds the match joystick under `parent`: a touch area holding a round semi-transparent base
/// with four dim arrow marks and their lit versions (the JoyPad's up/down/left/right), and a
/// handle; plus the JoystickInput that lets the layout's devices play it.
Engine::UI::JoyPad& BuildJoyPad(Runtime::Transform& parent, const JoyPadLayout& layout = {});

/// Registers the template at kJoyPadPath.
void RegisterJoyPad();

} // namespace Karvo::Content
