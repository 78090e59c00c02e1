#pragma once
#include <functional>

#include "game/entities/weapon_type.h"

namespace Karvo::Controller {

/// What the spawner asks of the level it fills.
struct EnemyCallback {
    /// True while no further enemy may be alive.
    std::function<bool()> IsFull;
    /// True while no enemy is alive.
    std::function<bool()> IsEmpty;
    /// Creates an enemy with `weapon` and health `hp` (0: the fighter's own rule).
    std::function<void(Engine::Entities::WeaponType weapon, float hp, bool isBoss, bool isDuel)> CreateNewEnemy;
};

} // namespace Karvo::Controller
