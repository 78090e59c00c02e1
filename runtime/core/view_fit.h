#pragma once
#include <algorithm>

#include "runtime/core/vector2.h"

namespace Runtime {

/// How the logical view (the fixed pixel size every rule and layout works in) sits on an output
/// of another size: scaled uniformly to fit and centred, with bars along the longer side. Both
/// sides' pixels run y down.
struct ViewFit {
    Vector2 view{1920.0F, 1080.0F};
    /// The output's size in pixels.
    Vector2 output{1920.0F, 1080.0F};
    /// Output pixels per view pixel.
    float scale = 1.0F;
    /// Output pixel of the view's top-left corner.
    Vector2 offset{};

    /// The fit of `view` on an output of `outputWidth` × `outputHeight` pixels; a degenerate size
    /// on either side maps one to one.
    static ViewFit Of(Vector2 view, float outputWidth, float outputHeight) {
        ViewFit fit;
        fit.view = view;
        fit.output = {outputWidth, outputHeight};
        if (view.x <= 0.0F || view.y <= 0.0F || outputWidth <= 0.0F || outputHeight <= 0.0F) {
            return fit;
        }
        fit.scale = std::min(outputWidth / view.x, outputHeight / view.y);
        fit.offset = {(outputWidth - view.x * fit.scale) * 0.5F, (outputHeight - view.y * fit.scale) * 0.5F};
        return fit;
    }

    Vector2 ToOutput(Vector2 viewPixel) const { return offset + viewPixel * scale; }
    Vector2 ToView(Vector2 outputPixel) const { return (outputPixel - offset) / scale; }
    /// An output pixel with y up to a view pixel with y up (how pointers are reported).
    Vector2 ToViewUp(Vector2 outputPixelUp) const {
        const Vector2 down = ToView({outputPixelUp.x, output.y - outputPixelUp.y});
        return {down.x, view.y - down.y};
    }
};

} // namespace Runtime
