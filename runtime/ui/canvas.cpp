#include "runtime/ui/canvas.h"

#include <algorithm>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"

namespace Runtime {

std::vector<Canvas*> Canvas::RootCanvases(GameLoop& engine) {
    std::vector<Canvas*> canvases;
    for (Scene* scene : engine.scenes().loadedScenes()) {
        for (GameObject* root : scene->RootObjects()) {
            for (Canvas* c : root->GetComponentsInChildren<Canvas>()) {
                // Nested canvases draw with their parent.
                const Transform* parent = c->transform().parent();
                if (parent == nullptr || parent->gameObject().GetComponentInParent<Canvas>() == nullptr) {
                    canvases.push_back(c);
                }
            }
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void Canvas::Awake() {
    const Vector2 view = gameObject().scene().engine().viewSize();
    FitScreen(view.x, view.y);
}

void Canvas::FitScreen(float pixelWidth, float pixelHeight) {
    if (pixelWidth <= 0.0F || pixelHeight <= 0.0F) {
        return;
    }
    _screenW = pixelWidth;
    _screenH = pixelHeight;
    _scale = std::min(pixelWidth / kReferenceWidth, pixelHeight / kReferenceHeight);
}

} // namespace Runtime
