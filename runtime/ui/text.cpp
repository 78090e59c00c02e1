/*
 * Draws a string into its rectangle, either as one line or as a vertically centred block of lines.
 * Draw converts the font size to pixels and takes the single-line path when there is no line break
 * and no need to wrap. Otherwise SplitLines cuts at the explicit breaks first and Wrap then
 * divides each piece, so a break in the text is kept.
 */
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
    // What follows the last break is a line too: "a\n" gives "a" and "", so the result has at
    // least one entry.
    lines.emplace_back(rest);
    return lines;
}

/// Each line broken at spaces so that none is wider than `width` pixels (a single word may be).
std::vector<std::string> Wrap(const std::vector<std::string>& lines, Renderer& renderer, float px, float width) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::string current;
        std::string_view rest = line;
        while (!rest.empty()) {
            const auto space = rest.find(' ');
            const std::string_view word = rest.substr(0, space);
            // npos + 1 wraps to 0, so without the test the last word would yield the same rest
            // again and the loop would not end.
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
            std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
            // An empty current skips the width test, so a word that is too wide gets a line of its
            // own instead of an empty line before it.
            if (!current.empty() && renderer.MeasureText(candidate, px).x > width) {
                out.push_back(std::move(current));
                current = std::string(word);
            } else {
                current = std::move(candidate);
            }
        }
        // Also runs for an empty input line, which keeps blank lines in the block.
        out.push_back(std::move(current));
    }
    return out;
}

} // namespace

void Text::Draw(Renderer& renderer, const Canvas& canvas) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || text.empty() || drawColor().a <= 0.0F) {
        return;
    }
    const float px = fontSize * canvas.scaleFactor() * rt->transform().lossyScale().y;
    PixelRect r = canvas.ToPixels(rt->WorldRect());
    if (text.find('\n') == std::string::npos && (!wrap || renderer.MeasureText(text, px).x <= r.w)) {
        const Vector2 measured = renderer.MeasureText(text, px);
        r.y += (r.h - measured.y) * 0.5F;
        renderer.DrawText(text, px, drawColor(), r, alignment);
        return;
    }
    const std::vector<std::string> lines = wrap ? Wrap(SplitLines(text), renderer, px, r.w) : SplitLines(text);
    // Every line of a font has the same height; an empty one would measure as nothing.
    const float lineHeight = renderer.MeasureText("Ag", px).y;
    const float step = lineHeight * lineSpacing;
    // The last line adds its height, not a full step: three lines of height 20 with spacing 1.5
    // take 2 * 30 + 20 = 80.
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
