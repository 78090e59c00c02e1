#pragma once
#include "runtime/ui/graphic.h"

namespace Runtime {

/// A ring of dots inside its RectTransform, each dimmer than the one before: a busy spinner.
/// It turns with its object's world rotation (degrees, counter-clockwise), so a rotation tween
/// spins it.
class UiRing : public Graphic {
public:
    int dots = 8;
    /// Dot radius as a fraction of the ring's radius.
    float dotSize = 0.16F;
    /// Alpha of the last dot relative to the first.
    float tailAlpha = 0.15F;

    void Draw(Renderer& renderer, const Canvas& canvas) override;
};

} // namespace Runtime
