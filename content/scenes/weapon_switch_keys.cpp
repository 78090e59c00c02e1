#include "content/scenes/weapon_switch_keys.h"

#include <cstddef>

#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/entities/weapon_type.h"
#include "runtime/core/engine.h"
#include "runtime/input/input.h"
#include "runtime/render/display.h"

namespace Karvo::Content {

void WeaponSwitchKeys::Update() {
    Ragdoll* target = fighter.get();
    Runtime::Display* display = Runtime::Engine::Current().display();
    if (target == nullptr || display == nullptr) {
        return;
    }
    const Runtime::Input& in = display->input();
    for (int kind = 1; kind <= static_cast<int>(Engine::Entities::kLastWeaponType); ++kind) {
        if (in.GetKeyDown('0' + kind)) {
            // The weapon's own health: the sandbox has no saved levels to add.
            const auto& listed = target->weaponList[static_cast<std::size_t>(kind) - 1];
            target->SetWeapon(static_cast<Engine::Entities::WeaponType>(kind), listed ? listed->hp : 100.0F);
            return;
        }
    }
}

} // namespace Karvo::Content
