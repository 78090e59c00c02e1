/*
 * Handles a button callback by gathering the components of the loaded scenes and switching the
 * muscles of each live ragdoll among them, with one flag choosing the direction.
 */
#include "game/ragdoll/ragdoll_switcher.h"

#include <vector>

#include "game/ragdoll/ragdoll_creature.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"

namespace RagdollCreatures {

void RagdollSwitcher::OnRagdollSwitch(const Runtime::InputAction::CallbackContext& context) {
    if (!context.started()) {
        return;
    }
    std::vector<Runtime::Component*> all;
    for (Runtime::Scene* scene : Runtime::GameLoop::Current().scenes().loadedScenes()) {
        scene->CollectComponents(all);
    }
    for (Runtime::Component* c : all) {
        auto* creature = dynamic_cast<RagdollCreature*>(c);
        // Other component types fail the cast, and creatures gone or about to go are left alone.
        if (creature == nullptr || !creature->Exists() || creature->gameObject().destroyRequested()) {
            continue;
        }
        if (switcher) {
            creature->ActivateAllMuscles();
        } else {
            creature->DeactivateAllMuscles();
        }
    }
    // Flipped once per press, after the loop, so all creatures get the same command.
    switcher = !switcher;
}

} // namespace RagdollCreatures
