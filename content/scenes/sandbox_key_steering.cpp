/*
 * Polls one fighter's keys each frame and turns them into a move vector and single shots on its
 * controller. The two ready-made key sets have no key in common.
 */
#include "content/scenes/sandbox_key_steering.h"

#include "game/controller/ragdoll_controller.h"
#include "runtime/core/engine.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/render/display.h"

namespace Karvo::Content {

using Runtime::KeyCode;

SandboxKeySteering::Keys SandboxKeySteering::LeftHand() {
    return {KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S, {KeyCode::Space}};
}

SandboxKeySteering::Keys SandboxKeySteering::RightHand() {
    return {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow,
            {KeyCode::RightControl, KeyCode::Return, KeyCode::KeypadEnter}};
}

void SandboxKeySteering::Update() {
    Controller::RagdollController* target = controller.get();
    Runtime::Display* display = Runtime::Engine::Current().display();
    if (target == nullptr || display == nullptr) {
        return;
    }
    const Runtime::Input& in = display->input();
    auto held = [&in](int key) { return in.GetKey(key) ? 1.0F : 0.0F; };
    // Opposite keys cancel out: left and right together give 1 - 1 = 0, while right and up give
    // {1, 1}.
    target->moveVector = {held(keys.right) - held(keys.left), held(keys.up) - held(keys.down)};
    // Stops at the first key that went down, so Right Ctrl and Return pressed in the same frame
    // fire once.
    for (const int key : keys.fire) {
        if (in.GetKeyDown(key)) {
            target->OnFire();
            return;
        }
    }
}

} // namespace Karvo::Content
