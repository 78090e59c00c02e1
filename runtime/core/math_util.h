#pragma once
#include <algorithm>
#include <cmath>

namespace Runtime::Mathf {

inline constexpr float PI = 3.14159265358979323846F;
inline constexpr float Deg2Rad = PI / 180.0F;
inline constexpr float Rad2Deg = 180.0F / PI;

constexpr float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
constexpr float Clamp01(float v) { return std::clamp(v, 0.0F, 1.0F); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

/// Wraps an angle in degrees to (-180, 180].
inline float WrapAngle(float degrees) {
    float a = std::fmod(degrees, 360.0F);
    if (a > 180.0F) { a -= 360.0F; }
    if (a <= -180.0F) { a += 360.0F; }
    return a;
}

} // namespace Runtime::Mathf
