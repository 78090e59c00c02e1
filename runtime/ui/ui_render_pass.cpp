/*
 * Walks the object tree of each root canvas depth first and draws the graphics on the way, so a
 * child is painted over its parent and a later sibling over an earlier one.
 */
#include "runtime/ui/ui_render_pass.h"

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/render/renderer.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/graphic.h"

namespace Runtime {
namespace {

void DrawTree(GameObject& object, Renderer& renderer, const Canvas& canvas) {
    // An inactive object hides its whole subtree; a disabled graphic hides only itself.
    if (!object.activeSelf()) {
        return;
    }
    for (const auto& c : object.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g != nullptr && g->Exists() && g->enabled()) {
            g->Draw(renderer, canvas);
        }
    }
    for (Transform* child : object.transform().children()) {
        DrawTree(child->gameObject(), renderer, canvas);
    }
}

} // namespace

void UiRenderPass::Draw(GameLoop& engine, Renderer& renderer) {
    Canvas::CollectRootCanvases(engine, _canvases, _roots);
    for (Canvas* c : _canvases) {
        DrawTree(c->gameObject(), renderer, *c);
    }
}

} // namespace Runtime
