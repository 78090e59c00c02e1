#pragma once
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/vector2.h"
#include "runtime/render/renderer.h"
#include "runtime/ui/rect_transform.h"

namespace Runtime {

class GameLoop;

/// Root of a UI tree drawn over the world. Scales its reference resolution (1920×1080) to the
/// engine's logical view so that the shorter fit matches; the canvas grows along the other axis.
/// Screen points are logical view pixels, y up, whatever the output size.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1920.0F;
    static constexpr float kReferenceHeight = 1080.0F;

    /// Higher draws later (on top).
    int sortingOrder = 0;

    /// Canvas units to pixels.
    float scaleFactor() const { return _scale; }
    /// Canvas size in canvas units.
    Vector2 size() const { return {_screenW / _scale, _screenH / _scale}; }

    /// The canvases of the loaded scenes that are not inside another one, lowest sorting order
    /// first (the order they draw in; equal orders keep scene order).
    static std::vector<Canvas*> RootCanvases(GameLoop& engine);
    /// The same into `out` (cleared first), `roots` as scratch: no allocation once both have grown.
    static void CollectRootCanvases(GameLoop& engine, std::vector<Canvas*>& out, std::vector<GameObject*>& roots);

    /// Fits the canvas to a view of the given pixel size (the engine's logical view on Awake).
    void FitScreen(float pixelWidth, float pixelHeight);

    void Awake() override;

    /// Canvas point (y up) to a screen pixel (y down), and back.
    Vector2 ToScreen(Vector2 canvasPoint) const { return {canvasPoint.x * _scale, _screenH - canvasPoint.y * _scale}; }
    Vector2 FromScreen(Vector2 pixel) const { return {pixel.x / _scale, (_screenH - pixel.y) / _scale}; }
    /// Canvas rectangle to screen pixels.
    PixelRect ToPixels(const CanvasRect& r) const {
        const Vector2 topLeft = ToScreen({r.x, r.y + r.height});
        return {topLeft.x, topLeft.y, r.width * _scale, r.height * _scale};
    }

private:
    float _screenW = kReferenceWidth;
    float _screenH = kReferenceHeight;
    float _scale = 1.0F;
};

} // namespace Runtime
