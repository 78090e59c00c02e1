#pragma once
#include <cstdint>

namespace Engine::Entities {

/// The weapon kinds (their names and saved levels are kWeaponKinds, weapon_kind.h). Random is only
/// a request: equipping it draws one of the real kinds.
enum class WeaponType : std::int32_t {
    Random = 0,
    Boxer = 1,
    Soccer = 2,
    Sword = 3,
    Lancer = 4,
    Spear = 5,
    Axe = 6,
};

} // namespace Engine::Entities
