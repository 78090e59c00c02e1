#pragma once
#include <string>

#include "runtime/render/renderer.h"
#include "runtime/ui/graphic.h"

namespace Runtime {

/// A line of text in the UI font, vertically centred in its rectangle.
class Text : public Graphic {
public:
    std::string text;
    /// Height in canvas units.
    float fontSize = 48.0F;
    TextAlign alignment = TextAlign::Center;

    void Draw(Renderer& renderer, const Canvas& canvas) override;
};

} // namespace Runtime
