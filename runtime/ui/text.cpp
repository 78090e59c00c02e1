#include "runtime/ui/text.h"

#include <string_view>
#include <vector>

#include "runtime/core/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"

namespace Runtime {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string_view rest = text;
    for (auto end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    lines.emplace_back(rest);
    return lines;
}

} // namespace

void Text::Draw(Renderer& renderer, const Canvas& canvas) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || text.empty() || drawColor().a <= 0.0F) {
        return;
    }
    const float px = fontSize * canvas.scaleFactor() * rt->transform().lossyScale().y;
    PixelRect r = canvas.ToPixels(rt->WorldRect());
    if (text.find('\n') == std::string::npos) {
        const Vector2 measured = renderer.MeasureText(text, px);
        r.y += (r.h - measured.y) * 0.5F;
        renderer.DrawText(text, px, drawColor(), r, alignment);
        return;
    }
    const std::vector<std::string> lines = SplitLines(text);
    // Every line of a font has the same height; an empty one would measure as nothing.
    const float lineHeight = renderer.MeasureText("Ag", px).y;
    const float step = lineHeight * lineSpacing;
    const float blockHeight = step * static_cast<float>(lines.size() - 1) + lineHeight;
    PixelRect line = r;
    line.y += (r.h - blockHeight) * 0.5F;
    for (const std::string& l : lines) {
        if (!l.empty()) {
            renderer.DrawText(l, px, drawColor(), line, alignment);
        }
        line.y += step;
    }
}

} // namespace Runtime
