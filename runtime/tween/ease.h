#pragma once

namespace Runtime {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };

/// Maps progress t in [0, 1] through the easing curve.
float Evaluate(Ease ease, float t);

} // namespace Runtime
