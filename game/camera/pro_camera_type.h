#pragma once

namespace Engine::Camera {

/// How a ProCamera was asked to follow; both kinds behave the same.
enum class ProCameraType {
    Dynamic = 0,
    Static = 1,
};

} // namespace Engine::Camera
