/*
 * Each frame, equips the weapon kind that has the same index as the first newly pressed key.
 */
#include "content/scenes/weapon_switch_keys.h"

#include <cstddef>

#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "runtime/core/game_loop.h"
#include "runtime/input/input.h"
#include "runtime/render/display.h"

namespace Karvo::Content {

void WeaponSwitchKeys::Update() {
    Ragdoll* target = fighter.get();
    Runtime::Display* display = Runtime::GameLoop::Current().display();
    if (target == nullptr || display == nullptr) {
        return;
    }
    const Runtime::Input& in = display->input();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (in.GetKeyDown(keys[i])) {
            // The weapon's own health: the sandbox has no saved levels to add.
            const Engine::Entities::Weapon* listed = i < target->weaponList.size() ? target->weaponList[i].get() : nullptr;
            // The third key takes kind 2 and weaponList[2], so both lists must share one order. A
            // missing entry falls back to 100 health.
            target->SetWeapon(Engine::Entities::RealWeaponKinds()[i].type, listed != nullptr ? listed->hp : 100.0F);
            // With two keys pressed in one frame, the lower index wins.
            return;
        }
    }
}

} // namespace Karvo::Content
