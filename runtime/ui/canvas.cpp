/*
 * Finds the outermost canvases of the loaded scenes in drawing order, and computes the scale that
 * the header's coordinate conversions divide and multiply by.
 */
#include "runtime/ui/canvas.h"

#include <algorithm>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"

namespace Runtime {

namespace {

/// Depth-first over active objects: the first canvases down each branch (nested canvases draw
/// with their parent).
void CollectTopCanvases(const GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (auto* canvas = object.GetComponent<Canvas>()) {
        out.push_back(canvas);
        // Stopping here leaves nested canvases out of the list, so they are not drawn a second
        // time as roots.
        return;
    }
    for (const Transform* child : object.transform().children()) {
        CollectTopCanvases(child->gameObject(), out);
    }
}

} // namespace

std::vector<Canvas*> Canvas::RootCanvases(GameLoop& engine) {
    std::vector<Canvas*> canvases;
    std::vector<GameObject*> roots;
    CollectRootCanvases(engine, canvases, roots);
    return canvases;
}

void Canvas::CollectRootCanvases(GameLoop& engine, std::vector<Canvas*>& out, std::vector<GameObject*>& roots) {
    out.clear();
    for (Scene* scene : engine.scenes().loadedScenes()) {
        // Cleared for each scene, while out keeps growing across scenes until the sort.
        roots.clear();
        scene->CollectRootObjects(roots);
        for (const GameObject* root : roots) {
            CollectTopCanvases(*root, out);
        }
    }
    // Stable without std::stable_sort's buffer: an insertion sort (a few canvases).
    for (std::size_t i = 1; i < out.size(); ++i) {
        for (std::size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j) {
            std::swap(out[j - 1], out[j]);
        }
    }
}

void Canvas::Awake() {
    const Vector2 view = gameObject().scene().engine().viewSize();
    FitScreen(view.x, view.y);
}

void Canvas::FitScreen(float pixelWidth, float pixelHeight) {
    // An empty view keeps the previous fit, so the scale never becomes zero and size() and
    // FromScreen can divide by it.
    if (pixelWidth <= 0.0F || pixelHeight <= 0.0F) {
        return;
    }
    _screenW = pixelWidth;
    _screenH = pixelHeight;
    // The smaller ratio wins: a 960 by 1080 view gives min(0.5, 1) = 0.5, so the canvas measures
    // 1920 by 2160 units.
    _scale = std::min(pixelWidth / kReferenceWidth, pixelHeight / kReferenceHeight);
}

} // namespace Runtime
