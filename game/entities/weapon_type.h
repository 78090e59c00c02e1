#pragma once
#include <cstdint>

namespace Engine::Entities {

/// The weapon kinds. Random is only a request: equipping it draws one of the six real kinds.
enum class WeaponType : std::int32_t {
    Random = 0,
    Boxer = 1,
    Soccer = 2,
    Sword = 3,
    Lancer = 4,
    Spear = 5,
    Axe = 6,
};

/// The real kinds run from Boxer to this one.
inline constexpr WeaponType kLastWeaponType = WeaponType::Axe;

} // namespace Engine::Entities
