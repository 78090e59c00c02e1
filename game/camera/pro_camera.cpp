#include "game/camera/pro_camera.h"

#include "runtime/core/log.h"
#include "runtime/render/camera.h"
#include "runtime/render/camera_rig_2d.h"

namespace Engine::Camera {
namespace {

/// Max first, so that with crossed bounds the maximum wins above it and the minimum elsewhere.
float Clamp(float value, float min, float max) {
    if (value > max) {
        return max;
    }
    if (value < min) {
        return min;
    }
    return value;
}

} // namespace

ProCamera::ProCamera(ProCameraType /*type*/, float maxY, float minY, float maxX, float minX)
    : maxVert(maxY), minVert(minY), maxHori(maxX), minHori(minX) {}

void ProCamera::SetTarget(Runtime::Transform* value) { target = value != nullptr ? &value->gameObject() : nullptr; }

void ProCamera::ClearTarget() { target = nullptr; }

Runtime::CameraRig2D* ProCamera::Rig() {
    if (!_rig) {
        Runtime::Camera* main = Runtime::Camera::main();
        _rig = main != nullptr ? main->GetComponent<Runtime::CameraRig2D>() : nullptr;
    }
    return _rig.get();
}

void ProCamera::Process() {
    if (!target) {
        return;
    }
    Runtime::CameraRig2D* rig = Rig();
    Runtime::Transform* proxy = rig != nullptr ? rig->GetTarget(0) : nullptr;
    if (proxy == nullptr) {
        // Said once: the scene is missing a piece, and Process runs every step.
        if (!_reportedMissingProxy) {
            Runtime::Log::Error("ProCamera: the main camera has no CameraRig2D with a first target; the view does not follow.");
            _reportedMissingProxy = true;
        }
        return;
    }
    const Runtime::Vector2 p = target->transform().position();
    proxy->SetPosition({Clamp(p.x, minHori, maxHori), Clamp(p.y, minVert, maxVert)});
}

} // namespace Engine::Camera
