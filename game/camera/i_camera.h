#pragma once

namespace Runtime {
class Transform;
} // namespace Runtime

namespace Engine::Camera {

/// A camera strategy the match holds and calls every step.
class ICamera {
public:
    virtual ~ICamera() = default;
    /// Follows `target` (held weakly: a destroyed target reads as none).
    virtual void SetTarget(Runtime::Transform* target) = 0;
    /// Moves the view toward the target; does nothing without one.
    virtual void Process() = 0;
};

} // namespace Engine::Camera
