#include "runtime/ui/text.h"

#include "runtime/core/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"

namespace Runtime {

void Text::Draw(Renderer& renderer, const Canvas& canvas) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || text.empty() || drawColor().a <= 0.0F) {
        return;
    }
    const float px = fontSize * canvas.scaleFactor() * rt->transform().lossyScale().y;
    PixelRect r = canvas.ToPixels(rt->WorldRect());
    const Vector2 measured = renderer.MeasureText(text, px);
    r.y += (r.h - measured.y) * 0.5F;
    renderer.DrawText(text, px, drawColor(), r, alignment);
}

} // namespace Runtime
