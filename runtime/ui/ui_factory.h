#pragma once
#include <string>

#include "runtime/core/color.h"
#include "runtime/core/vector2.h"
#include "runtime/render/renderer.h"

namespace Runtime {

class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;

/// Short ways to build UI trees in templates.
class UiFactory {
public:
    /// The anchor (and pivot) at a parent's middle, the one most widgets use.
    static constexpr Vector2 kCentre{0.5F, 0.5F};
    /// A root canvas object with a full-screen RectTransform.
    static Canvas& CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
    /// An empty UI object anchored at `anchor` (fractions of the parent), at `position`, of `size`.
    static RectTransform& CreateRect(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);
    /// A coloured rectangle.
    static Image& CreateImage(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                              Color color, float cornerRadius = 0.0F);
    /// A line of text.
    static Text& CreateText(Transform& parent, const std::string& name, const std::string& text, Vector2 anchor,
                            Vector2 position, Vector2 size, float fontSize, Color color, TextAlign align = TextAlign::Center);
};

} // namespace Runtime
