#include "runtime/ui/canvas.h"

#include <algorithm>

namespace Runtime {

void Canvas::FitScreen(float pixelWidth, float pixelHeight) {
    if (pixelWidth <= 0.0F || pixelHeight <= 0.0F) {
        return;
    }
    _screenW = pixelWidth;
    _screenH = pixelHeight;
    _scale = std::min(pixelWidth / kReferenceWidth, pixelHeight / kReferenceHeight);
}

} // namespace Runtime
