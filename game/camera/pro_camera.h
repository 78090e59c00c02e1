#pragma once
#include "game/camera/i_camera.h"
#include "game/camera/pro_camera_type.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"

namespace Runtime {
class CameraRig2D;
} // namespace Runtime

namespace Engine::Camera {

/// The campaign's camera: puts the main camera rig's first target (the proxy) on the followed
/// transform, clamped to a rectangle so that the view never leaves the map. Main thread only.
class ProCamera : public ICamera {
public:
    /// The followed object; none after construction and after ClearTarget.
    Runtime::Ref<Runtime::GameObject> target;
    /// Bounds of the proxy's y and x, world units.
    float maxVert = 0.0F;
    float minVert = 0.0F;
    float maxHori = 0.0F;
    float minHori = 0.0F;

    /// Stores the bounds; `type` is accepted and not kept (both kinds follow the same way).
    ProCamera(ProCameraType type, float maxY, float minY, float maxX, float minX);

    void SetTarget(Runtime::Transform* value) override;
    void ClearTarget();
    /// With a target: the proxy goes to the target's position clamped to the bounds. Where a
    /// pair of bounds is crossed the maximum wins above it and the minimum everywhere else.
    void Process() override;

private:
    /// The proxy's rig: the one on the main camera.
    Runtime::CameraRig2D* Rig();

    Runtime::Ref<Runtime::CameraRig2D> _rig;
    bool _reportedMissingProxy = false;
};

} // namespace Engine::Camera
