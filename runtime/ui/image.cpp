/*
 * Draws the visible part of the image as one rounded rectangle in pixels, or nothing when it would
 * be empty or fully transparent.
 */
#include "runtime/ui/image.h"

#include "runtime/core/math_util.h"
#include "runtime/render/renderer.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"

namespace Runtime {

void Image::Draw(Renderer& renderer, const Canvas& canvas) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || drawColor().a <= 0.0F) {
        return;
    }
    CanvasRect r = rt->WorldRect();
    // Only the width shrinks, so the left edge stays put: 200 wide at 0.25 draws 50.
    r.width *= Mathf::Clamp01(fillAmount);
    if (r.width <= 0.0F || r.height <= 0.0F) {
        return;
    }
    renderer.FillRoundedRect(canvas.ToPixels(r), cornerRadius * canvas.scaleFactor(), drawColor());
}

} // namespace Runtime
