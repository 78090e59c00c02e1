#pragma once
#include "game/camera/i_camera.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"

namespace Engine::Camera {

/// A plain strategy: puts the main camera itself on the followed transform, without bounds.
class DefaultCamera : public ICamera {
public:
    /// The followed object.
    Runtime::Ref<Runtime::GameObject> target;

    void SetTarget(Runtime::Transform* value) override;
    /// Does nothing without a target or without a main camera.
    void Process() override;
};

} // namespace Engine::Camera
