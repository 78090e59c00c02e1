#pragma once
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Runtime::Mathf {

inline constexpr float PI = 3.14159265358979323846F;
inline constexpr float Deg2Rad = PI / 180.0F;
inline constexpr float Rad2Deg = 180.0F / PI;

constexpr float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
constexpr float Clamp01(float v) { return std::clamp(v, 0.0F, 1.0F); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

/// Wraps an angle to (−half, +half] of a turn: degrees by default (−180, 180], radians with
/// `fullTurn` = 2π. The one wrap of the codebase: body angles are never wrapped, so differences
/// of them go through here.
inline float WrapAngle(float angle, float fullTurn = 360.0F) {
    const float half = fullTurn * 0.5F;
    float a = std::fmod(angle, fullTurn);
    if (a > half) { a -= fullTurn; }
    if (a <= -half) { a += fullTurn; }
    return a;
}

/// Float equality within rounding: relative to the larger magnitude, a few epsilons near zero.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6F * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.0F);
}

} // namespace Runtime::Mathf
