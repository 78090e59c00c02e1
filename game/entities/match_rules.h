#pragma once
#include <cstdint>
#include <memory>

#include "game/entities/weapon_type.h"
#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"

namespace Engine::Entities {

/// The rules of the match a fighter is spawned into, handed to it by the level view that spawns
/// it (Ragdoll::SetMatchRules) and from it to its weapons: the mode, and in the campaign the
/// saved weapon levels that add to every hit and to the holder's health. Plain value.
struct MatchRules {
    using GameMode = Karvo::Manager::LevelManager::GameMode;

    GameMode mode = GameMode::Vesus;
    /// The record whose weapon levels count in the campaign; without one every weapon is level 1.
    std::shared_ptr<const Karvo::Manager::DataManager> record;

    /// A campaign match whose weapon levels come from `record`.
    static MatchRules Campaign(std::shared_ptr<const Karvo::Manager::DataManager> record);
    /// A versus duel: weapon levels do not count.
    static MatchRules Versus() { return {}; }

    /// The saved level of `type` that counts in this match: 1 outside the campaign or without a record.
    std::int32_t Level(WeaponType type) const;
    /// Damage of one hit of a `type` weapon of base `damage`: damage + (level − 1).
    float Damage(float damage, WeaponType type) const;
    /// Maximum health of a fighter holding a `type` weapon of base `hp`: hp + hpLevel × (level − 1).
    float MaxHealth(float hp, float hpLevel, WeaponType type) const;
};

} // namespace Engine::Entities
