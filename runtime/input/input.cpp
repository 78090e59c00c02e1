#include "runtime/input/input.h"

#include <SDL.h>

namespace Runtime {

void Input::BeginFrame() {
    _pressed.clear();
    _released.clear();
}

void Input::Handle(const SDL_Event& event, int, int) {
    switch (event.type) {
    case SDL_KEYDOWN:
        if (event.key.repeat == 0) {
            _down.insert(event.key.keysym.sym);
            _pressed.insert(event.key.keysym.sym);
        }
        break;
    case SDL_KEYUP:
        _down.erase(event.key.keysym.sym);
        _released.insert(event.key.keysym.sym);
        break;
    case SDL_MOUSEMOTION:
        _mouse = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
        break;
    case SDL_MOUSEBUTTONDOWN:
        _mouseDown = true;
        _mouse = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        break;
    case SDL_MOUSEBUTTONUP:
        _mouseDown = false;
        break;
    default: break;
    }
}

} // namespace Runtime
