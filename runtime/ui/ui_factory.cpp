/*
 * Builds UI objects and returns a reference to the component the caller is likely to adjust.
 * CreateImage and CreateText get their object and layout from CreateRect and then add their own
 * component, while CreateCanvas creates its object in the scene without a parent.
 */
#include "runtime/ui/ui_factory.h"

#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"

namespace Runtime {

Canvas& UiFactory::CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& object = scene.CreateGameObject(name);
    object.AddComponent<RectTransform>().Stretch();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

RectTransform& UiFactory::CreateRect(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position,
                                     Vector2 size) {
    // The new object joins the scene its parent belongs to.
    GameObject& object = parent.gameObject().scene().CreateGameObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    // Both anchors share one point, so sizeDelta is the full size. The pivot keeps its default
    // middle: anchor (0.5, 1) with position (0, -40) puts the centre 40 units below the parent's
    // top edge.
    rect.SetAnchors(anchor, anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Image& UiFactory::CreateImage(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                              Color color, float cornerRadius) {
    RectTransform& rect = CreateRect(parent, name, anchor, position, size);
    auto& image = rect.gameObject().AddComponent<Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

Text& UiFactory::CreateText(Transform& parent, const std::string& name, const std::string& text, Vector2 anchor,
                            Vector2 position, Vector2 size, float fontSize, Color color, TextAlign align) {
    RectTransform& rect = CreateRect(parent, name, anchor, position, size);
    auto& label = rect.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = align;
    // Labels are taken out of raycasting; images made above keep their component's default.
    label.raycastTarget = false;
    return label;
}

} // namespace Runtime
