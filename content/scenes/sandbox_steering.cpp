/*
 * Registers a hook that turns each sandbox body into a full fighter, choosing its role by index: 0
 * and 1 are the duellists, higher ones the targets. Every body gets its parts, bottom marker and
 * weapon; duellists also get steering and weapon keys on their root. The two opponents are linked
 * when index 1 arrives, so index 0 has to be handled before it.
 */
#include "content/scenes/sandbox_steering.h"

#include <cstddef>
#include <iterator>
#include <memory>

#include "content/prefabs/fighter.h"
#include "content/prefabs/fighter_body.h"
#include "content/scenes/sandbox_key_steering.h"
#include "content/scenes/sandbox_scene.h"
#include "content/scenes/weapon_switch_keys.h"
#include "game/controller/follow_player.h"
#include "game/controller/ragdoll_controller.h"
#include "game/entities/ragdoll.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/transform.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Content {

namespace {

// Searches one level below each root object, as the hook has the scene but not the map at hand. A
// marker that is itself a root, or lies deeper, is not found and gives nullptr.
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
    // The left duellist, waiting for the right one to face it.
    auto firstDuellist = std::make_shared<Runtime::Ref<Ragdoll>>();
    // The slot is captured through a shared pointer, so what index 0 stores is still there for
    // index 1, even if the hook gets copied.
    SetSandboxFighterHook([firstDuellist](FighterBodyParts& body, int index) {
        using Engine::Entities::FactionType;
        using Engine::Entities::WeaponType;
        const bool duellist = index < 2;
        const FactionType faction = index == 0 ? FactionType::Ally : (index == 1 ? FactionType::Enemy : FactionType::Unknown);
        // Keep the tint the sandbox gave the body: the fighter re-tints its limbs at start.
        const Runtime::SpriteRenderer* sprite = body.hip != nullptr ? body.hip->sprite() : nullptr;
        // White is the fallback for a body without a hip or a hip without a sprite.
        const Runtime::Color color = sprite != nullptr ? sprite->color : Runtime::Color::white();
        // The duellists' arms aim at each other, so skills go where the opponent is.
        AddAimFollower aimAtOpponent = [](Runtime::GameObject& aim, Ragdoll& me) -> Controller::FollowController& {
            auto& follower = aim.AddComponent<Controller::FollowPlayer>();
            follower.me = &me;
            return follower;
        };
        // Targets pass an empty function, since no opponent is set for them.
        FighterParts fighter = CompleteFighter(body, faction, color, {}, duellist ? aimAtOpponent : AddAimFollower{});
        fighter.controller->SetBottomLocation(FindBottomMarker(body.root->scene()));
        constexpr WeaponType kinds[] = {WeaponType::Sword, WeaponType::Axe, WeaponType::Lancer, WeaponType::Spear};
        // The index wraps round the four kinds: 2 gives Lancer, 3 Spear and 4 Sword again.
        const WeaponType kind = kinds[static_cast<std::size_t>(index) % std::size(kinds)];
        // The weapon's own health: the sandbox has no saved levels to add.
        fighter.ragdoll->SetWeapon(kind, fighter.ragdoll->weaponList[static_cast<std::size_t>(kind) - 1]->hp);
        if (duellist) {
            if (index == 0) {
                *firstDuellist = fighter.ragdoll;
            } else if (Ragdoll* first = firstDuellist->get()) {
                // Links both ways, so each aims at the other. If the first duellist is no longer
                // there, neither link is made.
                first->SetPlayer(fighter.ragdoll);
                fighter.ragdoll->SetPlayer(first);
            }
            auto& steering = body.root->AddComponent<SandboxKeySteering>();
            steering.controller = fighter.controller;
            steering.keys = index == 0 ? SandboxKeySteering::LeftHand() : SandboxKeySteering::RightHand();
            auto& weapons = body.root->AddComponent<WeaponSwitchKeys>();
            weapons.fighter = fighter.ragdoll;
            weapons.keys = index == 0 ? WeaponSwitchKeys::kLeftHand : WeaponSwitchKeys::kRightHand;
        }
    });
}

} // namespace Karvo::Content
