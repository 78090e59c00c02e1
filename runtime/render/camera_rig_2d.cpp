#include "runtime/render/camera_rig_2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/core/log.h"
#include "runtime/core/math_util.h"
#include "runtime/core/time.h"
#include "runtime/render/camera.h"

namespace Runtime {
namespace {

/// Where one axis of the view centre may go so that a view `half` wide stays in [lo, hi].
float Confine(float centre, float half, float lo, float hi) {
    if (hi - lo <= 2.0F * half) {
        return (lo + hi) * 0.5F;
    }
    return std::clamp(centre, lo + half, hi - half);
}

bool Usable(const CameraTarget& slot) { return slot.object && slot.weight > 0.0F && std::isfinite(slot.weight); }

} // namespace

void CameraRig2D::SetTarget(int index, Transform* target, float weight) {
    if (index < 0) {
        Log::Error("CameraRig2D.SetTarget: slot " + std::to_string(index) + " does not exist; the target is ignored.");
        return;
    }
    const auto slot = static_cast<std::size_t>(index);
    if (targets.size() <= slot) {
        targets.resize(slot + 1);
    }
    targets[slot].object = target != nullptr ? &target->gameObject() : nullptr;
    targets[slot].weight = weight;
}

Transform* CameraRig2D::GetTarget(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= targets.size()) {
        return nullptr;
    }
    GameObject* o = targets[static_cast<std::size_t>(index)].object.get();
    return o != nullptr ? &o->transform() : nullptr;
}

std::optional<Vector2> CameraRig2D::FramingCentre() const {
    Vector2 sum{};
    float total = 0.0F;
    for (const CameraTarget& slot : targets) {
        if (Usable(slot)) {
            sum += slot.object->transform().position() * slot.weight;
            total += slot.weight;
        }
    }
    if (total <= 0.0F) {
        return std::nullopt;
    }
    return sum / total;
}

float CameraRig2D::FramingSize(Vector2 centre, float aspect) const {
    const float lo = std::min(minSize, maxSize);
    const float hi = std::max(minSize, maxSize);
    // The look offset moves the targets off the view's centre: the side they move toward needs
    // that much more room (taken at the smallest size, which the offset scales with).
    const Vector2 shift{std::fabs(lookOffset.x) * lo * aspect, std::fabs(lookOffset.y) * lo};
    float needed = lo;
    for (const CameraTarget& slot : targets) {
        if (Usable(slot)) {
            const Vector2 d = slot.object->transform().position() - centre;
            needed = std::max({needed, std::fabs(d.y) + shift.y + margin.y,
                               (std::fabs(d.x) + shift.x + margin.x) / std::max(aspect, 1e-3F)});
        }
    }
    return std::min(needed, hi);
}

Camera* CameraRig2D::camera() const { return GetComponent<Camera>(); }

void CameraRig2D::Frame(float blend) {
    const std::optional<Vector2> centre = FramingCentre();
    if (!centre) {
        return;
    }
    Camera* cam = camera();
    float size = cam != nullptr ? cam->orthographicSize : minSize;
    const float aspect = cam != nullptr ? cam->aspect() : 16.0F / 9.0F;
    if (cam != nullptr && zoomToFit) {
        float goal = FramingSize(*centre, aspect);
        if (limits) {
            // A view taller or wider than the rectangle would show what lies outside it.
            goal = std::min(goal, std::max(std::min(limits->extents.y, limits->extents.x / aspect), 1e-3F));
        }
        size = Mathf::LerpUnclamped(size, goal, blend);
        cam->orthographicSize = size;
    }
    Vector2 goal = *centre + Vector2{lookOffset.x * size * aspect, lookOffset.y * size};
    if (limits) {
        goal.x = Confine(goal.x, size * aspect, limits->min().x, limits->max().x);
        goal.y = Confine(goal.y, size, limits->min().y, limits->max().y);
    }
    transform().SetPosition(Vector2::Lerp(transform().position(), goal, blend));
}

void CameraRig2D::Unshake() {
    if (_shaken != Vector2{}) {
        transform().SetPosition(transform().position() - _shaken);
        _shaken = {};
    }
}

void CameraRig2D::Snap() {
    Unshake();
    Frame(1.0F);
}

void CameraRig2D::LateUpdate() {
    Unshake();
    // Paused (or stopped for a hit), the view holds; a shake still plays over it.
    if (const float dt = Time::deltaTime(); dt > 0.0F) {
        Frame(smoothTime > 0.0F ? 1.0F - std::exp(-dt / smoothTime) : 1.0F);
    }
    if (shake != Vector2{}) {
        _shaken = shake;
        transform().SetPosition(transform().position() + _shaken);
    }
}

} // namespace Runtime
