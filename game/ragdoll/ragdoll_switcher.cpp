#include "game/ragdoll/ragdoll_switcher.h"

#include <vector>

#include "game/ragdoll/ragdoll_creature.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/render/display.h"

namespace RagdollCreatures {

RagdollSwitcher::RagdollSwitcher() : keyCode(Runtime::KeyCode::F2) {}

void RagdollSwitcher::OnRagdollSwitch(Phase phase) {
    if (phase != Phase::Started) {
        return;
    }
    std::vector<Runtime::Component*> all;
    for (Runtime::Scene* scene : Runtime::GameLoop::Current().scenes().loadedScenes()) {
        scene->CollectComponents(all);
    }
    for (Runtime::Component* c : all) {
        auto* creature = dynamic_cast<RagdollCreature*>(c);
        if (creature == nullptr || !creature->Exists() || creature->gameObject().destroyRequested()) {
            continue;
        }
        if (switcher) {
            creature->ActivateAllMuscles();
        } else {
            creature->DeactivateAllMuscles();
        }
    }
    switcher = !switcher;
}

void RagdollSwitcher::Update() {
    Runtime::Display* display = Runtime::GameLoop::Current().display();
    if (display == nullptr) {
        return;
    }
    const Runtime::Input& input = display->input();
    if (input.GetKeyDown(keyCode)) {
        OnRagdollSwitch(Phase::Started);
    }
    if (input.GetKeyUp(keyCode)) {
        OnRagdollSwitch(Phase::Canceled);
    }
}

} // namespace RagdollCreatures
