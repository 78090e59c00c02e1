#pragma once
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Engine::Entities {

/// Float equality within rounding: relative for large values, a few epsilons near zero.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6F * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.0F);
}

} // namespace Engine::Entities
