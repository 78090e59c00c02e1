#include "runtime/ui/ui_render_pass.h"

#include <algorithm>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/render/renderer.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/graphic.h"

namespace Runtime {
namespace {

void DrawTree(GameObject& object, Renderer& renderer, const Canvas& canvas) {
    if (!object.activeSelf()) {
        return;
    }
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->enabled()) {
            g->Draw(renderer, canvas);
        }
    }
    for (Transform* child : object.transform().children()) {
        DrawTree(child->gameObject(), renderer, canvas);
    }
}

} // namespace

void UiRenderPass::Draw(Engine& engine, Renderer& renderer) {
    std::vector<Canvas*> canvases;
    for (Scene* scene : engine.scenes().loadedScenes()) {
        for (GameObject* root : scene->RootObjects()) {
            for (Canvas* c : root->GetComponentsInChildren<Canvas>()) {
                // Nested canvases draw with their parent.
                if (c->transform().parent() == nullptr || c->transform().parent()->gameObject().GetComponentInParent<Canvas>() == nullptr) {
                    canvases.push_back(c);
                }
            }
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) {
        c->FitScreen(static_cast<float>(renderer.width()), static_cast<float>(renderer.height()));
        DrawTree(c->gameObject(), renderer, *c);
    }
}

} // namespace Runtime
