/*
 * Widens an orthographic camera according to elapsed time, but only while this object is far
 * enough from its target.
 */
#include "game/camera/camera_control.h"

#include <string>

#include "game/camera/log_number.h"
#include "runtime/core/log.h"
#include "runtime/core/math_util.h"
#include "runtime/core/time.h"
#include "runtime/render/camera.h"

namespace {

constexpr float kNearSize = 7.0F;
constexpr float kFarSize = 17.0F;
constexpr float kZoomSeconds = 3.0F;

} // namespace

void CameraControl::Start() {
    trans = &transform();
    if (target) {
        offset = delta = trans->position() - target->transform().position();
    } else {
        Runtime::Log::Error("CameraControl on " + gameObject().name() + " has no target; it will not zoom.");
    }
    // The length of (0, -3.5), which is 3.5.
    dis = Runtime::Vector2::Distance({0.0F, -3.5F}, Runtime::Vector2::zero());
    Runtime::Log::Info("dis : " + Engine::Camera::LogNumber(dis));
}

void CameraControl::LateUpdate() {
    if (!target || trans == nullptr) {
        return;
    }
    realDistance = Runtime::Vector2::Distance(trans->position(), target->transform().position());
    Runtime::Log::Info("realDistance : " + Engine::Camera::LogNumber(realDistance));
    // Every camera of this engine is orthographic: nothing to switch.
    t += Runtime::Time::deltaTime();
    // The clock runs even while the target is near, so crossing the threshold at 1.5 s jumps
    // straight to 7 + 10 * 0.5 = 12. Coming back within range leaves the size as it is.
    if (realDistance > dis && mainCamera) {
        mainCamera->orthographicSize = kNearSize + (kFarSize - kNearSize) * Runtime::Mathf::Clamp01(t / kZoomSeconds);
    }
}
