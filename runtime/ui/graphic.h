#pragma once
#include "runtime/core/color.h"
#include "runtime/core/component.h"

namespace Runtime {

class Canvas;
class Renderer;
class RectTransform;

/// A UI element drawn by the canvas pass inside its RectTransform.
class Graphic : public Component {
public:
    Color color = Color::white();
    /// Multiplied into color when drawn (a button tints its graphic through it).
    Color tint = Color::white();
    /// Whether pointer events can hit it.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    /// color × tint.
    Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
    /// Draws into the canvas' screen space; called in hierarchy order.
    virtual void Draw(Renderer& renderer, const Canvas& canvas) = 0;
};

} // namespace Runtime
