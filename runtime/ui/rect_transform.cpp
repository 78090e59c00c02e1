/*
 * Works out UI rectangles from anchors, pivot, size and position. LocalRect gives the unscaled
 * rectangle measured from the parent's bottom-left corner, and Map carries a point up the parent
 * chain, applying each level's scale. The world functions build on these two, and nothing is
 * stored, so each call reflects the current fields.
 */
#include "runtime/ui/rect_transform.h"

#include <algorithm>

#include "runtime/core/game_object.h"
#include "runtime/ui/canvas.h"

namespace Runtime {

void RectTransform::Stretch() {
    anchorMin = {0.0F, 0.0F};
    anchorMax = {1.0F, 1.0F};
    sizeDelta = {0.0F, 0.0F};
    anchoredPosition = {0.0F, 0.0F};
}

const RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

CanvasRect RectTransform::ParentSpace() const {
    if (const RectTransform* parent = ParentRect()) {
        return parent->LocalRect();
    }
    // A root canvas covers the whole screen.
    if (const auto* canvas = GetComponent<Canvas>()) {
        const Vector2 s = canvas->size();
        return {0.0F, 0.0F, s.x, s.y};
    }
    return {0.0F, 0.0F, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
}

CanvasRect RectTransform::LocalRect() const {
    const RectTransform* parent = ParentRect();
    const CanvasRect p = parent ? CanvasRect{0.0F, 0.0F, parent->size().x, parent->size().y} : ParentSpace();
    // A root canvas fills its space whatever its own anchors and offsets say.
    if (!parent && GetComponent<Canvas>() != nullptr) {
        return p;
    }
    const float minX = p.x + p.width * anchorMin.x;
    const float maxX = p.x + p.width * anchorMax.x;
    const float minY = p.y + p.height * anchorMin.y;
    const float maxY = p.y + p.height * anchorMax.y;
    // sizeDelta adds to the span between the anchors: stretched across a parent 800 wide, -20
    // gives 780.
    const float w = maxX - minX + sizeDelta.x;
    const float h = maxY - minY + sizeDelta.y;
    // The pivot point is placed first and the corner follows from it. In a parent 800 wide, with
    // both anchors and the pivot at 0.5, width 200 and no offset, px is 400 and the left edge 300.
    const float px = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    const float py = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Vector2 RectTransform::size() const {
    const CanvasRect r = LocalRect();
    return {r.width, r.height};
}

Vector2 RectTransform::Map(Vector2 local) const {
    // `local` is relative to this rectangle's bottom-left corner, unscaled.
    const CanvasRect r = LocalRect();
    const Vector2 pivotPoint{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    const Vector2 inParent{r.x + local.x, r.y + local.y};
    const Vector2 scale = transform().localScale();
    // Scaling is about the pivot, which stays fixed. For x 100, width 200, pivot 0.5 and scale 2,
    // the left edge moves from 100 to 0.
    const Vector2 scaled = pivotPoint + Vector2::Scale(inParent - pivotPoint, scale);
    if (const RectTransform* parent = ParentRect()) {
        return parent->Map(scaled);
    }
    return scaled;
}

Vector2 RectTransform::WorldPosition() const {
    const Vector2 s = size();
    return Map({s.x * pivot.x, s.y * pivot.y});
}

void RectTransform::SetWorldPosition(Vector2 canvasPoint) {
    // The pivot moves with the anchored position, scaled by the parents' scales.
    const Vector2 scale = ParentRect() ? ParentRect()->transform().lossyScale() : Vector2::one();
    const Vector2 delta = canvasPoint - WorldPosition();
    // At scale 0 no offset could move the point on this axis, and the division would break the
    // position.
    if (scale.x != 0.0F) {
        anchoredPosition.x += delta.x / scale.x;
    }
    if (scale.y != 0.0F) {
        anchoredPosition.y += delta.y / scale.y;
    }
}

CanvasRect RectTransform::WorldRect() const {
    const Vector2 s = size();
    const Vector2 a = Map({0.0F, 0.0F});
    const Vector2 b = Map(s);
    // A negative scale swaps the corners, so the smaller one is chosen: 300 and 100 give x 100 and
    // width 200.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

} // namespace Runtime
