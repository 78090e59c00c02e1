/*
 * Places dots around the rectangle's centre in canvas units and converts each one to the screen as
 * it is drawn.
 */
#include "runtime/ui/ui_ring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/core/game_object.h"
#include "runtime/render/renderer.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"

namespace Runtime {

void UiRing::Draw(Renderer& renderer, const Canvas& canvas) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || dots <= 0 || drawColor().a <= 0.0F) {
        return;
    }
    const CanvasRect r = rt->WorldRect();
    const float ringRadius = std::min(r.width, r.height) * 0.5F;
    const float dotRadius = ringRadius * dotSize;
    // Pulled in by one dot radius so that the dots' outer edges reach the ring's radius: a square
    // of 100 with dotSize 0.16 gives radius 50, dots of 8 and an orbit of 42.
    const float orbit = ringRadius - dotRadius;
    const Vector2 centre{r.x + r.width * 0.5F, r.y + r.height * 0.5F};
    const float start = transform().rotation() * std::numbers::pi_v<float> / 180.0F;
    for (int i = 0; i < dots; ++i) {
        // The head leads counter-clockwise; the tail fades behind it.
        const float angle = start - 2.0F * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(dots);
        // Runs from 0 at the head to 1 at the last dot; a single dot would divide by zero, so it
        // stays at full alpha.
        const float fade = dots > 1 ? static_cast<float>(i) / static_cast<float>(dots - 1) : 0.0F;
        Color c = drawColor();
        c.a *= 1.0F - (1.0F - tailAlpha) * fade;
        const Vector2 at = centre + Vector2{std::cos(angle), std::sin(angle)} * orbit;
        renderer.FillCircle(canvas.ToScreen(at), dotRadius * canvas.scaleFactor(), c);
    }
}

} // namespace Runtime
