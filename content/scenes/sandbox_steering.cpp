#include "content/scenes/sandbox_steering.h"

#include <cstddef>
#include <iterator>

#include "content/prefabs/fighter.h"
#include "content/prefabs/fighter_body.h"
#include "content/scenes/sandbox_scene.h"
#include "content/scenes/weapon_switch_keys.h"
#include "game/controller/keyboard_steering.h"
#include "game/controller/ragdoll_controller.h"
#include "game/entities/ragdoll.h"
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
        // A different weapon each, so every kind can be seen at once.
        using Engine::Entities::WeaponType;
        constexpr WeaponType kinds[] = {WeaponType::Sword, WeaponType::Boxer, WeaponType::Lancer, WeaponType::Spear,
                                        WeaponType::Axe,   WeaponType::Soccer};
        const WeaponType kind = kinds[static_cast<std::size_t>(index) % std::size(kinds)];
        // The weapon's own health: the sandbox has no saved levels to add.
        fighter.ragdoll->SetWeapon(kind, fighter.ragdoll->weaponList[static_cast<std::size_t>(kind) - 1]->hp);
        if (index == 0) {
            body.root->AddComponent<Controller::KeyboardSteering>().controller = fighter.controller;
            body.root->AddComponent<WeaponSwitchKeys>().fighter = fighter.ragdoll;
        }
    });
}

} // namespace Karvo::Content
