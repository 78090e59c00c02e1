#pragma once
#include "runtime/ui/graphic.h"

namespace Runtime {

/// A filled rectangle (optionally rounded); fillAmount crops it from the left.
class Image : public Graphic {
public:
    /// Fraction shown, from the left edge, in [0, 1].
    float fillAmount = 1.0F;
    /// Corner radius in canvas units.
    float cornerRadius = 0.0F;

    void Draw(Renderer& renderer, const Canvas& canvas) override;
};

} // namespace Runtime
