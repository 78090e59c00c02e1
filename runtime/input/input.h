#pragma once
#include <bitset>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/vector2.h"
#include "runtime/core/view_fit.h"
#include "runtime/input/gamepad_button.h"
#include "runtime/input/mouse_button.h"

union SDL_Event;
struct _SDL_GameController;

namespace Runtime {

class EventSystem;

/// Keyboard, mouse and game-controller state of the current frame, fed from the display's
/// events. Mouse and touch fingers also become pointer input for the event system: the left
/// mouse button is PointerEventData::kMouse, each finger gets the lowest free id from 0.
/// Injected input (tests, tools) is applied at the start of the next frame, like real events.
class Input {
public:
    Input() = default;
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void BeginFrame();
    /// `fit` places the logical view on the drawable's pixels: pointers are reported in view
    /// pixels (y up), whatever the window's size.
    void Handle(const SDL_Event& event, const ViewFit& fit, EventSystem& pointers);

    /// SDL key codes (see KeyCode).
    bool GetKey(int keycode) const { return _down.count(keycode) != 0; }
    bool GetKeyDown(int keycode) const { return _pressed.count(keycode) != 0; }
    bool GetKeyUp(int keycode) const { return _released.count(keycode) != 0; }

    /// The text typed this frame (UTF-8; SDL text input).
    const std::string& typedText() const { return _typed; }

    /// Mouse position in logical view pixels, y down (as Camera::ScreenToWorldPoint takes them).
    Vector2 mousePosition() const { return _mouse; }
    bool mouseDown() const { return _mouseDown; }
    /// A mouse button held, pressed or released this frame (touches are not mouse buttons).
    bool GetMouseButton(MouseButton button) const { return _mouseButtons.down[MouseBit(button)]; }
    bool GetMouseButtonDown(MouseButton button) const { return _mouseButtons.pressed[MouseBit(button)]; }
    bool GetMouseButtonUp(MouseButton button) const { return _mouseButtons.released[MouseBit(button)]; }

    /// Connected game controllers, in the order they connected.
    int gamepadCount() const { return static_cast<int>(_pads.size()); }
    /// Left stick of pad `index`, each axis in [-1, 1], y up; zero for a pad that is not there.
    Vector2 GamepadStick(int index) const;
    bool GetGamepadButton(int index, GamepadButton button) const;
    bool GetGamepadButtonDown(int index, GamepadButton button) const;
    bool GetGamepadButtonUp(int index, GamepadButton button) const;

    /// A key going down or up at the start of the next frame.
    void InjectKey(int keycode, bool down);
    /// Text typed at the start of the next frame.
    void InjectText(std::string text);
    /// Pad `index`'s stick or a button at the start of the next frame; pads up to `index` are
    /// added (with no device behind them) when missing.
    void InjectGamepadStick(int index, Vector2 stick);
    void InjectGamepadButton(int index, GamepadButton button, bool down);
    /// A mouse button's state or the mouse position (view pixels, y down) at the start of the next
    /// frame; only the button and position state change, the UI event system sees nothing.
    void InjectMouseButton(MouseButton button, bool down);
    void InjectMousePosition(Vector2 pixels);

private:
    using Buttons = std::bitset<static_cast<std::size_t>(GamepadButton::Count)>;
    struct MouseButtons {
        std::bitset<static_cast<std::size_t>(MouseButton::Count)> down;
        std::bitset<static_cast<std::size_t>(MouseButton::Count)> pressed;
        std::bitset<static_cast<std::size_t>(MouseButton::Count)> released;
    };
    static std::size_t MouseBit(MouseButton b) { return static_cast<std::size_t>(b); }
    void SetMouseButton(MouseButton button, bool down);
    struct Pad {
        int instanceId = -1; // SDL joystick instance, -1 for an injected pad
        _SDL_GameController* device = nullptr;
        Vector2 stick{};
        Buttons down;
        Buttons pressed;
        Buttons released;
    };

    void SetKey(int keycode, bool down);
    static void SetButton(Pad& pad, GamepadButton button, bool down);
    Pad* PadByInstance(int instanceId);
    Pad& PadAt(int index);
    const Pad* FindPad(int index) const;
    void HandlePointer(const SDL_Event& event, const ViewFit& fit, EventSystem& pointers);
    int FingerId(long long touchId, long long fingerId, bool allocate);

    std::string _typed;
    std::set<int> _down;
    std::set<int> _pressed;
    std::set<int> _released;
    Vector2 _mouse{};
    bool _mouseDown = false;
    MouseButtons _mouseButtons;
    std::vector<Pad> _pads;
    // SDL (touch device, finger) to the small pointer id handed out for it.
    std::map<std::pair<long long, long long>, int> _fingers;
    std::vector<std::function<void()>> _injected;
};

} // namespace Runtime
