#pragma once
#include <set>

#include "runtime/core/vector2.h"

union SDL_Event;

namespace Runtime {

/// Keyboard and pointer state of the current frame, fed from the display's events.
class Input {
public:
    void BeginFrame();
    void Handle(const SDL_Event& event, int screenWidth, int screenHeight);

    /// SDL key codes.
    bool GetKey(int keycode) const { return _down.count(keycode) != 0; }
    bool GetKeyDown(int keycode) const { return _pressed.count(keycode) != 0; }
    bool GetKeyUp(int keycode) const { return _released.count(keycode) != 0; }

    /// Mouse position in pixels, y down.
    Vector2 mousePosition() const { return _mouse; }
    bool mouseDown() const { return _mouseDown; }

private:
    std::set<int> _down;
    std::set<int> _pressed;
    std::set<int> _released;
    Vector2 _mouse{};
    bool _mouseDown = false;
};

} // namespace Runtime
