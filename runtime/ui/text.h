#pragma once
#include <string>

#include "runtime/render/renderer.h"
#include "runtime/ui/graphic.h"

namespace Runtime {

/// Text in the UI font: one line per "\n" (and, with wrap, more where a line is wider than the
/// rectangle), each aligned on its own, the block vertically centred in its rectangle.
class Text : public Graphic {
public:
    std::string text;
    /// Height in canvas units.
    float fontSize = 48.0F;
    /// Distance between the tops of two lines, in line heights.
    float lineSpacing = 1.0F;
    /// Breaks a line too wide for the rectangle at its spaces.
    bool wrap = false;
    TextAlign alignment = TextAlign::Center;

    void Draw(Renderer& renderer, const Canvas& canvas) override;
};

} // namespace Runtime
