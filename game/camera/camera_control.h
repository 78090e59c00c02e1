#pragma once
#include <functional>

#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Runtime {
class Camera;
} // namespace Runtime

/// Zooms the main camera out once its object is farther than `dis` from `target`: the size
/// grows from 7 to 17 over the first 3 seconds since start (`t` never resets), and a zoom-out
/// after that goes straight to 17. Logs both distances. Main thread only.
class CameraControl : public Runtime::Component {
public:
    /// A provider of a follow position; kept for scene data, not read.
    std::function<Runtime::Vector2()> getCameraFollowPosition;
    /// Not read.
    float cameraMoveSpeed = 1.0F;
    /// Template data: what the distance is measured to.
    Runtime::Ref<Runtime::GameObject> target;
    /// Own position minus the target's at start; not read afterwards.
    Runtime::Vector2 offset{};
    Runtime::Vector2 delta{};
    /// Template data: the camera that zooms.
    Runtime::Ref<Runtime::Camera> mainCamera;
    /// Own transform, set at start.
    Runtime::Transform* trans = nullptr;
    /// Not read.
    float x = 0.0F;
    float y = 0.0F;
    /// Distance to the target at the last LateUpdate, world units.
    float realDistance = 0.0F;
    /// Game seconds since start.
    float t = 0.0F;
    /// The zoom threshold (3.5).
    float dis = 0.0F;

    /// Logs "dis : " and the threshold.
    void Start() override;
    /// Logs "realDistance : " and the distance, then zooms when it is beyond the threshold.
    void LateUpdate() override;
};
