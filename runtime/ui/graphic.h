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
    /// Whether pointer events can hit it.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    /// Draws into the canvas' screen space; called in hierarchy order.
    virtual void Draw(Renderer& renderer, const Canvas& canvas) = 0;
};

} // namespace Runtime
