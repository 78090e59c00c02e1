#include "content/scenes/sandbox_steering.h"

#include "content/prefabs/fighter.h"
#include "content/prefabs/fighter_body.h"
#include "content/scenes/sandbox_scene.h"
#include "game/controller/keyboard_steering.h"
#include "game/controller/ragdoll_controller.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/transform.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Content {

namespace {

Runtime::GameObject* FindBottomMarker(const Runtime::Scene& scene) {
    for (Runtime::GameObject* root : scene.RootObjects()) {
        for (Runtime::Transform* child : root->transform().children()) {
            if (child->gameObject().name() == "BottomLocation") {
                return &child->gameObject();
            }
        }
    }
    return nullptr;
}

} // namespace

void InstallSandboxSteering() {
    SetSandboxFighterHook([](FighterBodyParts& body, int index) {
        // The first fighter is the player's; the others stand by as opponents.
        const auto faction = index == 0 ? Engine::Entities::FactionType::Ally : Engine::Entities::FactionType::Enemy;
        // Keep the tint the sandbox gave the body: the fighter re-tints its limbs at start.
        const Runtime::SpriteRenderer* sprite = body.hip != nullptr ? body.hip->sprite() : nullptr;
        const Runtime::Color color = sprite != nullptr ? sprite->color : Runtime::Color::white();
        FighterParts fighter = CompleteFighter(body, faction, color);
        fighter.controller->SetBottomLocation(FindBottomMarker(body.root->scene()));
        if (index == 0) {
            body.root->AddComponent<Controller::KeyboardSteering>().controller = fighter.controller;
        }
    });
}

} // namespace Karvo::Content
