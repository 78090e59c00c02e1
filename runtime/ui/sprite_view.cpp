/*
 * Draws the sprites of a GameObject tree as a small picture scaled into a UI rectangle. Draw asks
 * Framed for the world area to show, builds a view that fits it into the pixel box, then batches
 * the sprites that Parts returns. Parts lets Collect walk the tree into _found, sorts that and
 * copies the pointers to _parts, so both vectors are scratch space that each call to Parts
 * rewrites.
 */
#include "runtime/ui/sprite_view.h"

#include <algorithm>

#include "runtime/core/game_object.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite_batch.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"

namespace Runtime {

namespace {

/// The drawn area of `s` in world units: its rectangle, or its outline for a polygon (whose
/// points are not bounded by its size).
Bounds ArtBounds(const SpriteRenderer& s) {
    // A polygon without points takes this path too, so front() below has an element to read.
    if (s.shape != SpriteShape::Polygon || s.points.empty()) {
        return s.bounds();
    }
    const Transform& t = s.transform();
    // Starts as a zero-size box on the first point; a default box could pull in an area the art
    // does not touch.
    Bounds b(t.TransformPoint(s.points.front() + s.offset), Vector2::zero());
    for (const Vector2 p : s.points) {
        b.Encapsulate(t.TransformPoint(p + s.offset));
    }
    return b;
}

} // namespace

SpriteView::SpriteView() : _batch(std::make_unique<SpriteBatch>()) {}

SpriteView::~SpriteView() = default;

void SpriteView::Collect(const GameObject& object, bool isRoot) {
    // The root is inactive on purpose; below it, an inactive part is hidden as in the world.
    if (!isRoot && !object.activeSelf()) {
        return;
    }
    for (const SpriteRenderer* s : object.GetComponents<SpriteRenderer>()) {
        if (s->enabled() && s->visible && s->color.a > 0.0F) {
            // The size before the push is the sprite's index, so parts are numbered 0, 1, 2 in
            // tree order, a parent before its children.
            _found.push_back({s, _found.size()});
        }
    }
    for (const Transform* child : object.transform().children()) {
        Collect(child->gameObject(), false);
    }
}

// The reference stays on _parts: the next call empties and refills it, so a caller must not keep
// it across calls.
const std::vector<const SpriteRenderer*>& SpriteView::Parts() {
    _found.clear();
    _parts.clear();
    if (const GameObject* root = subject.get()) {
        Collect(*root, true);
    }
    // std::sort does not keep the order of equal elements, so treeOrder settles ties.
    std::sort(_found.begin(), _found.end(), [](const Part& a, const Part& b) {
        return a.sprite->sortingOrder != b.sprite->sortingOrder ? a.sprite->sortingOrder < b.sprite->sortingOrder
                                                                : a.treeOrder < b.treeOrder;
    });
    for (const Part& p : _found) {
        _parts.push_back(p.sprite);
    }
    return _parts;
}

Bounds SpriteView::Framed() {
    if (frame.extents.x > 0.0F && frame.extents.y > 0.0F) {
        return frame;
    }
    const std::vector<const SpriteRenderer*>& parts = Parts();
    if (parts.empty()) {
        return {};
    }
    Bounds art = ArtBounds(*parts.front());
    for (const SpriteRenderer* s : parts) {
        art.Encapsulate(ArtBounds(*s));
    }
    // The larger side sets the margin for both axes: art of 4 by 2 with padding 0.08 gets room
    // 0.32 on each side, so 4.64 by 2.64.
    const float room = std::max(art.size().x, art.size().y) * padding;
    return Bounds(art.center, art.size() + Vector2{2.0F * room, 2.0F * room});
}

void SpriteView::Draw(Renderer& renderer, const Canvas& canvas) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || !subject) {
        return;
    }
    const Bounds shown = Framed();
    const PixelRect box = canvas.ToPixels(rt->WorldRect());
    if (shown.size().x <= 0.0F || shown.size().y <= 0.0F || box.w <= 0.0F || box.h <= 0.0F) {
        return;
    }
    const ViewFit& fit = renderer.fit();
    WorldView view;
    // The smaller ratio lets the whole area fit: a 200 by 100 box over 4 by 4 units gives min(50,
    // 25) = 25 pixels per unit, before fit.scale.
    view.ppu = std::min(box.w / shown.size().x, box.h / shown.size().y) * fit.scale;
    view.centre = shown.center;
    view.origin = fit.ToOutput({box.x + box.w * 0.5F, box.y + box.h * 0.5F});
    const Vector2 topLeft = fit.ToOutput({box.x, box.y});
    view.minX = topLeft.x;
    view.minY = topLeft.y;
    view.maxX = topLeft.x + box.w * fit.scale;
    view.maxY = topLeft.y + box.h * fit.scale;

    _batch->Begin(&renderer.shapes());
    for (const SpriteRenderer* s : Parts()) {
        _batch->Sprite(*s, view);
    }
    renderer.ClipTo(box);
    _batch->Submit(renderer.sdl());
    // Comes after Submit, so the box's clip does not carry over to graphics drawn next.
    renderer.ClipToView();
}

} // namespace Runtime
