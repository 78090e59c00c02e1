/*
 * Shows one weapon preview at a time and supplies the wrapping step for pickers.
 */
#include "game/ui/weapon_list.h"

#include <string>

#include "runtime/core/game_object.h"
#include "runtime/core/log.h"

namespace Karvo::UI {

void WeaponList::Show(std::int32_t type) {
    if (type < 0 || type >= Count()) {
        Runtime::Log::Error("WeaponList: no preview for weapon " + std::to_string(type));
    }
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (Runtime::GameObject* entry = list[static_cast<std::size_t>(i)].get()) {
            entry->SetActive(i == type);
        }
    }
}

std::int32_t WeaponList::Step(std::int32_t current, std::int32_t delta, std::int32_t count) {
    if (count <= 0) {
        return 0;
    }
    // The remainder takes the sign of the dividend, so a step below zero needs count added: with
    // count 5, 0 - 1 gives -1, then 4.
    const std::int32_t stepped = (current + delta) % count;
    return stepped < 0 ? stepped + count : stepped;
}

} // namespace Karvo::UI
