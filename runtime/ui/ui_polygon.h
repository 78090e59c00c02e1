#pragma once
#include <vector>

#include "runtime/core/vector2.h"
#include "runtime/ui/graphic.h"

namespace Runtime {

/// A filled convex polygon inside its RectTransform (an arrow, a badge).
class UiPolygon : public Graphic {
public:
    /// Corners as fractions of the rectangle, (0, 0) bottom-left to (1, 1) top-right.
    std::vector<Vector2> points;

    void Draw(Renderer& renderer, const Canvas& canvas) override;

private:
    std::vector<Vector2> _pixels; // reused by every draw
};

} // namespace Runtime
