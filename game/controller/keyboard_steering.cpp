/*
 * Polls the keyboard once per frame and turns it into a fighter's moveVector and fire calls.
 */
#include "game/controller/keyboard_steering.h"

#include "game/controller/ragdoll_controller.h"
#include "runtime/core/engine.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/render/display.h"

namespace Karvo::Controller {

using Runtime::KeyCode;

void KeyboardSteering::Update() {
    RagdollController* target = controller.get();
    Runtime::Display* display = Runtime::Engine::Current().display();
    if (target == nullptr || display == nullptr) {
        return;
    }
    const Runtime::Input& in = display->input();
    auto held = [&in](int a, int b) { return in.GetKey(a) || in.GetKey(b) ? 1.0F : 0.0F; };
    // Opposite keys cancel: Right and A together give 1 - 1 = 0. With no key held this writes (0,
    // 0), so the fighter stops steering as soon as the keys are up.
    target->moveVector = {held(KeyCode::RightArrow, KeyCode::D) - held(KeyCode::LeftArrow, KeyCode::A),
                          held(KeyCode::UpArrow, KeyCode::W) - held(KeyCode::DownArrow, KeyCode::S)};
    if (in.GetKeyDown(KeyCode::Space)) {
        target->OnFire();
    }
}

} // namespace Karvo::Controller
