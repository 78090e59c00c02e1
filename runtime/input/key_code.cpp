/*
 * Checks at compile time that the hand-written KeyCode numbers equal SDL's own, so a mismatch
 * stops the build instead of making Input look up the wrong key. A constant added to KeyCode needs
 * its own comparison here.
 */
#include "runtime/input/key_code.h"

#include <SDL_keycode.h>

namespace Runtime {

static_assert(KeyCode::Return == SDLK_RETURN && KeyCode::Escape == SDLK_ESCAPE && KeyCode::Space == SDLK_SPACE);
static_assert(KeyCode::A == SDLK_a && KeyCode::D == SDLK_d && KeyCode::S == SDLK_s && KeyCode::W == SDLK_w);
static_assert(KeyCode::E == SDLK_e && KeyCode::G == SDLK_g && KeyCode::Q == SDLK_q);
static_assert(KeyCode::F1 == SDLK_F1 && KeyCode::F2 == SDLK_F2 && KeyCode::F3 == SDLK_F3 && KeyCode::F4 == SDLK_F4);
static_assert(KeyCode::RightArrow == SDLK_RIGHT && KeyCode::LeftArrow == SDLK_LEFT && KeyCode::DownArrow == SDLK_DOWN &&
              KeyCode::UpArrow == SDLK_UP);
static_assert(KeyCode::KeypadEnter == SDLK_KP_ENTER && KeyCode::RightControl == SDLK_RCTRL);

} // namespace Runtime
