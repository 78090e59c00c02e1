/*
 * Turns SDL events and injected input into held, pressed and released state that can be polled
 * during a frame, and into pointer events queued on an EventSystem. BeginFrame has to come before
 * the frame's events, as it clears the last frame's changes and then applies what was injected.
 * Handle takes keys, text and controllers itself and passes the rest to HandlePointer, which maps
 * mouse and finger positions into view pixels. Keys, mouse buttons and pads share one rule: a
 * press or release is recorded only when the held state really changes.
 */
#include "runtime/input/input.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/ui/event_system.h"

namespace Runtime {
namespace {

// Handle casts SDL's button numbers straight to GamepadButton, so the build must fail if the two
// numberings drift apart.
static_assert(static_cast<int>(GamepadButton::South) == SDL_CONTROLLER_BUTTON_A &&
              static_cast<int>(GamepadButton::Start) == SDL_CONTROLLER_BUTTON_START &&
              static_cast<int>(GamepadButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

// HandlePointer gets a MouseButton by subtracting SDL_BUTTON_LEFT: middle is 2 - 1 = 1, right is 3
// - 1 = 2.
static_assert(SDL_BUTTON_MIDDLE - SDL_BUTTON_LEFT == static_cast<int>(MouseButton::Middle) &&
              SDL_BUTTON_RIGHT - SDL_BUTTON_LEFT == static_cast<int>(MouseButton::Right));

constexpr float kAxisMax = 32767.0F;

/// A button's held state, and its press or release in this frame when it changes.
template <std::size_t N>
void SetBit(std::bitset<N>& held, std::bitset<N>& pressed, std::bitset<N>& released, std::size_t bit, bool down) {
    // Repeating the current state records nothing. A press and release within one frame leaves
    // both bits set and the button up, so a quick tap is still seen.
    if (down && !held[bit]) {
        pressed[bit] = true;
    } else if (!down && held[bit]) {
        released[bit] = true;
    }
    held[bit] = down;
}

std::size_t Bit(GamepadButton b) { return static_cast<std::size_t>(b); }

/// A mouse event's window point in drawable pixels, y up (a high-DPI drawable is larger than the window).
Vector2 MousePixel(Uint32 windowId, int x, int y, int screenWidth, int screenHeight) {
    float sx = 1.0F;
    float sy = 1.0F;
    // With a window 960 wide and a drawable 1920 wide, sx is 2 and x = 100 becomes 200. If the
    // window is unknown or has no size, the factors stay 1.
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            sx = static_cast<float>(screenWidth) / static_cast<float>(w);
            sy = static_cast<float>(screenHeight) / static_cast<float>(h);
        }
    }
    return {static_cast<float>(x) * sx, static_cast<float>(screenHeight) - static_cast<float>(y) * sy};
}

} // namespace

Input::~Input() {
    for (Pad& pad : _pads) {
        // Pads created by injection have no device to close.
        if (pad.device != nullptr) {
            SDL_GameControllerClose(pad.device);
        }
    }
}

void Input::BeginFrame() {
    // Cleared before the injected actions run, or their presses and typed text would be lost at
    // once.
    _pressed.clear();
    _released.clear();
    _typed.clear();
    _mouseButtons.pressed.reset();
    _mouseButtons.released.reset();
    for (Pad& pad : _pads) {
        pad.pressed.reset();
        pad.released.reset();
    }
    std::vector<std::function<void()>> injected;
    // Swapped out, so anything injected while the loop runs goes to the next frame and can't upset
    // the iteration.
    injected.swap(_injected);
    for (const auto& apply : injected) {
        apply();
    }
}

void Input::SetKey(int keycode, bool down) {
    if (down) {
        // insert and erase tell whether the held set changed, which filters out repeated downs and
        // ups of keys that weren't held.
        if (_down.insert(keycode).second) {
            _pressed.insert(keycode);
        }
    } else if (_down.erase(keycode) != 0) {
        _released.insert(keycode);
    }
}

void Input::SetMouseButton(MouseButton button, bool down) {
    SetBit(_mouseButtons.down, _mouseButtons.pressed, _mouseButtons.released, MouseBit(button), down);
}

void Input::SetButton(Pad& pad, GamepadButton button, bool down) {
    SetBit(pad.down, pad.pressed, pad.released, Bit(button), down);
}

void Input::Handle(const SDL_Event& event, const ViewFit& fit, EventSystem& pointers) {
    switch (event.type) {
    case SDL_KEYDOWN:
        if (event.key.repeat == 0) {
            SetKey(event.key.keysym.sym, true);
        }
        break;
    case SDL_KEYUP: SetKey(event.key.keysym.sym, false); break;
    case SDL_TEXTINPUT: _typed += event.text.text; break;
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* device = SDL_GameControllerOpen(event.cdevice.which)) {
            // The added event carries a device index, while later events name the pad by instance
            // id, so the id is looked up and stored here.
            const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(device));
            if (PadByInstance(instance) != nullptr) {
                SDL_GameControllerClose(device); // already open: SDL reports pads present at start twice
            } else {
                _pads.push_back({instance, device, {}, {}, {}, {}});
                Log::Info(std::string("Game controller connected: ") + SDL_GameControllerName(device));
            }
        } else {
            Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED: {
        const auto it = std::find_if(_pads.begin(), _pads.end(),
                                     [&](const Pad& p) { return p.instanceId == event.cdevice.which; });
        if (it != _pads.end()) {
            // Closed before the erase, which ends the iterator's validity. Pads behind this one
            // move down by one index.
            SDL_GameControllerClose(it->device);
            _pads.erase(it);
            Log::Info("Game controller disconnected");
        }
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (Pad* pad = PadByInstance(event.caxis.which)) {
            // SDL's axis range is -32768 to 32767, so the lowest value falls just below -1 and
            // needs the clamp.
            const float v = std::clamp(static_cast<float>(event.caxis.value) / kAxisMax, -1.0F, 1.0F);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                pad->stick.x = v;
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                pad->stick.y = -v; // SDL's y points down
            }
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // SDL may number extra buttons past DPadRight; they have no GamepadButton value and are
        // ignored.
        if (Pad* pad = PadByInstance(event.cbutton.which); pad && event.cbutton.button < Bit(GamepadButton::Count)) {
            SetButton(*pad, static_cast<GamepadButton>(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
        }
        break;
    default: HandlePointer(event, fit, pointers); break;
    }
}

void Input::HandlePointer(const SDL_Event& event, const ViewFit& fit, EventSystem& pointers) {
    const float w = fit.output.x;
    const float h = fit.output.y;
    const auto screenWidth = static_cast<int>(w);
    const auto screenHeight = static_cast<int>(h);
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        const Vector2 at = fit.ToViewUp(MousePixel(event.motion.windowID, event.motion.x, event.motion.y, screenWidth, screenHeight));
        // _mouse is kept in view pixels with y down, unlike the y-up point given to the
        // EventSystem: in a view 1080 high, y = 1000 up is stored as 80.
        _mouse = {at.x, fit.view.y - at.y};
        // Touches arrive as fingers too; their mouse copies are dropped.
        if (event.motion.which != SDL_TOUCH_MOUSEID && _mouseDown) {
            // Reached only while the left button is held, so the EventSystem gets drags but no
            // hovering.
            pointers.QueueMove(PointerEventData::kMouse, at);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const Vector2 at = fit.ToViewUp(MousePixel(event.button.windowID, event.button.x, event.button.y, screenWidth, screenHeight));
        _mouse = {at.x, fit.view.y - at.y};
        // A touch's mouse copy still updates _mouse above, but sets no button and queues nothing.
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Side buttons lie outside this range and leave no state.
        if (event.button.button >= SDL_BUTTON_LEFT && event.button.button <= SDL_BUTTON_RIGHT) {
            SetMouseButton(static_cast<MouseButton>(event.button.button - SDL_BUTTON_LEFT), down);
        }
        if (event.button.button != SDL_BUTTON_LEFT) {
            break;
        }
        // Keeps downs and ups strictly alternating for the EventSystem, whatever SDL repeats.
        if (down == _mouseDown) {
            break;
        }
        _mouseDown = down;
        if (down) {
            pointers.QueueDown(PointerEventData::kMouse, at);
        } else {
            pointers.QueueUp(PointerEventData::kMouse, at);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Mouse clicks may come back as synthetic fingers; the mouse path already has them.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            break;
        }
        // Only a finger going down may get a new id. A move or lift of a finger not being tracked
        // gives -1 and is dropped.
        const int id = FingerId(event.tfinger.touchId, event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0) {
            break;
        }
        // SDL gives finger positions as fractions from the top left, so they need no window
        // scaling: y = 0.25 with h = 1080 becomes 1080 - 270 = 810, y up.
        const Vector2 at = fit.ToViewUp({event.tfinger.x * w, h - event.tfinger.y * h});
        if (event.type == SDL_FINGERDOWN) {
            pointers.QueueDown(id, at);
        } else if (event.type == SDL_FINGERMOTION) {
            pointers.QueueMove(id, at);
        } else {
            pointers.QueueUp(id, at);
            // Frees the id for the next finger; without this, ids would climb with each touch.
            _fingers.erase({event.tfinger.touchId, event.tfinger.fingerId});
        }
        break;
    }
    default: break;
    }
}

int Input::FingerId(long long touchId, long long fingerId, bool allocate) {
    const auto key = std::make_pair(touchId, fingerId);
    if (const auto it = _fingers.find(key); it != _fingers.end()) {
        return it->second;
    }
    if (!allocate) {
        return -1;
    }
    // Takes the lowest free id: with 0 and 2 in use, the new finger gets 1.
    int id = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& f) { return f.second == id; })) {
        ++id;
    }
    _fingers[key] = id;
    return id;
}

// The pointer holds only until _pads next grows or shrinks.
Input::Pad* Input::PadByInstance(int instanceId) {
    const auto it = std::find_if(_pads.begin(), _pads.end(), [&](const Pad& p) { return p.instanceId == instanceId; });
    return it == _pads.end() ? nullptr : &*it;
}

Input::Pad& Input::PadAt(int index) {
    // Fills the gap with pads that have no device: index 2 on an empty list creates pads 0, 1 and
    // 2. The index must not be negative, which the inject methods check.
    while (static_cast<int>(_pads.size()) <= index) {
        _pads.emplace_back();
    }
    return _pads[static_cast<std::size_t>(index)];
}

const Input::Pad* Input::FindPad(int index) const {
    // A bad index gives null, which the queries below answer with a centred stick or false.
    return index >= 0 && index < gamepadCount() ? &_pads[static_cast<std::size_t>(index)] : nullptr;
}

Vector2 Input::GamepadStick(int index) const {
    const Pad* pad = FindPad(index);
    return pad ? pad->stick : Vector2::zero();
}

bool Input::GetGamepadButton(int index, GamepadButton button) const {
    const Pad* pad = FindPad(index);
    return pad && pad->down[Bit(button)];
}

bool Input::GetGamepadButtonDown(int index, GamepadButton button) const {
    const Pad* pad = FindPad(index);
    // True only during the frame of the press, since BeginFrame clears it.
    return pad && pad->pressed[Bit(button)];
}

bool Input::GetGamepadButtonUp(int index, GamepadButton button) const {
    const Pad* pad = FindPad(index);
    return pad && pad->released[Bit(button)];
}

void Input::InjectText(std::string text) {
    // Queued because BeginFrame clears the typed text: added directly between frames, it would
    // vanish before being read.
    _injected.emplace_back([this, text = std::move(text)] { _typed += text; });
}

void Input::InjectKey(int keycode, bool down) {
    _injected.emplace_back([this, keycode, down] { SetKey(keycode, down); });
}

void Input::InjectGamepadStick(int index, Vector2 stick) {
    if (index < 0) {
        return;
    }
    _injected.emplace_back([this, index, stick] {
        // Each axis is clamped by itself, so a diagonal (1, 1) stays longer than 1.
        PadAt(index).stick = {std::clamp(stick.x, -1.0F, 1.0F), std::clamp(stick.y, -1.0F, 1.0F)};
    });
}

void Input::InjectGamepadButton(int index, GamepadButton button, bool down) {
    if (index < 0 || button == GamepadButton::Count) {
        return;
    }
    // The pad is looked up when the action runs, as a reference taken now could dangle if pads
    // come or go before then.
    _injected.emplace_back([this, index, button, down] { SetButton(PadAt(index), button, down); });
}

void Input::InjectMouseButton(MouseButton button, bool down) {
    if (button == MouseButton::Count) {
        return;
    }
    _injected.emplace_back([this, button, down] { SetMouseButton(button, down); });
}

void Input::InjectMousePosition(Vector2 pixels) {
    // Stored as given, so it must already be in view pixels with y down. It queues no pointer
    // event.
    _injected.emplace_back([this, pixels] { _mouse = pixels; });
}

} // namespace Runtime
