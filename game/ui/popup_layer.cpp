/*
 * Finds a scene's popup container, remembering the last one so that repeated lookups skip the
 * scene search, and counts the popups open under it.
 */
#include "game/ui/popup_layer.h"

#include "game/ui/popup_base.h"

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/core/scene.h"

namespace Karvo::UI {

PopupLayer* PopupLayer::Of(const Runtime::Scene& scene) {
    // Popups ask every frame; the last layer found answers until its scene goes.
    static Runtime::Ref<PopupLayer> last;
    // The remembered layer is used only for the same scene and while its destruction is not
    // requested; otherwise a new search replaces it, possibly with null.
    if (PopupLayer* layer = last.get(); layer != nullptr && &layer->gameObject().scene() == &scene &&
                                        !layer->gameObject().destroyRequested()) {
        return layer;
    }
    PopupLayer* found = scene.FindObjectOfType<PopupLayer>(true);
    last = found;
    return found;
}

PopupLayer* PopupLayer::Current() {
    if (!Runtime::GameLoop::HasCurrent()) {
        return nullptr;
    }
    return Of(Runtime::GameLoop::Current().scenes().activeScene());
}

std::int32_t PopupLayer::ShownCount() const {
    return static_cast<std::int32_t>(PopupBase<>::OpenPopups(this).size());
}

} // namespace Karvo::UI
