/*
 * Snaps the main camera onto a followed object each time Process is called, with no smoothing.
 */
#include "game/camera/default_camera.h"

#include "runtime/render/camera.h"

namespace Engine::Camera {

void DefaultCamera::SetTarget(Runtime::Transform* value) { target = value != nullptr ? &value->gameObject() : nullptr; }

void DefaultCamera::Process() {
    // Looked up on each call, so a replaced main camera is picked up.
    Runtime::Camera* main = Runtime::Camera::main();
    if (!target || main == nullptr) {
        return;
    }
    main->transform().SetPosition(target->transform().position());
}

} // namespace Engine::Camera
