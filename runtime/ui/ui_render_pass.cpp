#include "runtime/ui/ui_render_pass.h"

#include "runtime/core/game_loop.h"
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

void UiRenderPass::Draw(GameLoop& engine, Renderer& renderer) {
    for (Canvas* c : Canvas::RootCanvases(engine)) {
        DrawTree(c->gameObject(), renderer, *c);
    }
}

} // namespace Runtime
