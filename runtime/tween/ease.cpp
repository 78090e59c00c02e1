/*
 * Evaluates easing polynomials that run from 0 at t = 0 to 1 at t = 1, without clamping t.
 */
#include "runtime/tween/ease.h"

namespace Runtime {

float Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0F - t);
    case Ease::InOutQuad: return t < 0.5F ? 2.0F * t * t : -1.0F + (4.0F - 2.0F * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.0F;
        return u * u * u + 1.0F;
    }
    case Ease::InOutCubic: {
        if (t < 0.5F) {
            return 4.0F * t * t * t;
        }
        const float u = 2.0F * t - 2.0F;
        return 0.5F * u * u * u + 1.0F;
    }
    // Overshoots before settling: t = 0.5 gives u = -0.5 and a result of about 1.09.
    case Ease::OutBack: {
        constexpr float c1 = 1.70158F;
        constexpr float c3 = c1 + 1.0F;
        const float u = t - 1.0F;
        return 1.0F + c3 * u * u * u + c1 * u * u;
    }
    }
    // Reached only for a value outside the enumerators, which then acts as linear.
    return t;
}

} // namespace Runtime
