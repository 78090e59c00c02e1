/*
 * Gives the aim followers their shared anchor handling, which keeps the parent object just below
 * the head.
 */
#include "game/controller/follow_controller.h"

#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"

namespace Karvo::Controller {

Runtime::Transform* FollowController::Parent() const {
    Runtime::GameObject* anchor = parent.get();
    return anchor != nullptr ? &anchor->transform() : nullptr;
}

void FollowController::FollowHead() {
    Runtime::Transform* anchor = Parent();
    const Runtime::GameObject* followed = head.get();
    if (anchor == nullptr || followed == nullptr) {
        return;
    }
    const Runtime::Vector2 at = followed->transform().position();
    // Only the position is set, so the head's rotation is not passed on; a head at (2, 5) puts the
    // anchor at (2, 4.874).
    anchor->SetPosition({at.x, at.y - kAnchorDrop});
}

} // namespace Karvo::Controller
