/*
 * Looks up weapon kinds by enum value, by chance or by command name, using the constant table
 * whose row index equals the type value.
 */
#include "game/entities/weapon_kind.h"

#include <string>

#include "runtime/core/errors.h"
#include "runtime/core/random.h"

namespace Engine::Entities {

const WeaponKind& KindOf(WeaponType type) {
    const auto value = static_cast<std::int32_t>(type);
    // Checked before indexing, because a cast integer can hold a value without a row.
    if (!IsWeaponType(value)) {
        throw Runtime::Error("Weapon: no weapon type " + std::to_string(value) + " (expected 0 to " +
                             std::to_string(kWeaponKinds.size() - 1) + ")");
    }
    return kWeaponKinds[static_cast<std::size_t>(value)];
}

WeaponType DrawWeaponType() {
    // Starting at 1 skips row 0, so Random never draws itself.
    return static_cast<WeaponType>(Runtime::Random::Range(1, static_cast<int>(kWeaponKinds.size())));
}

const WeaponKind* FindWeaponKind(std::string_view name) {
    std::string lower;
    // Only A to Z are lowered, independent of locale: "SWORD" finds "sword".
    for (char c : name) {
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    for (const WeaponKind& kind : kWeaponKinds) {
        if (lower == kind.commandName) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace Engine::Entities
