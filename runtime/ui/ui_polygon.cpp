/*
 * Scales the corner fractions to the rectangle on the canvas, converts them to screen points and
 * fills the shape they enclose.
 */
#include "runtime/ui/ui_polygon.h"

#include "runtime/render/renderer.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"

namespace Runtime {

void UiPolygon::Draw(Renderer& renderer, const Canvas& canvas) {
    const RectTransform* rt = rectTransform();
    // Fewer than three corners enclose no area.
    if (rt == nullptr || points.size() < 3 || drawColor().a <= 0.0F) {
        return;
    }
    const CanvasRect r = rt->WorldRect();
    _pixels.clear();
    for (const Vector2 p : points) {
        _pixels.push_back(canvas.ToScreen({r.x + p.x * r.width, r.y + p.y * r.height}));
    }
    renderer.FillPolygon(_pixels, drawColor());
}

} // namespace Runtime
