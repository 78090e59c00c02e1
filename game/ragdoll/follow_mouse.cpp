/*
 * Input reports only store a point and Update applies it, so the object holds the last point
 * between reports or without a main camera.
 */
#include "game/ragdoll/follow_mouse.h"

#include "runtime/core/game_object.h"
#include "runtime/render/camera.h"

namespace RagdollCreatures {

void FollowMouse::OnMouseMove(const Runtime::InputAction::CallbackContext& context) {
    if (const Runtime::Camera* camera = Runtime::Camera::main()) {
        position = camera->ScreenToWorldPoint(context.ReadValue());
    }
}

void FollowMouse::Update() { transform().SetPosition(position); }

} // namespace RagdollCreatures
