#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/entities/weapon_kind.h"
#include "services/i_data_manager.h"

namespace Karvo::Manager {

/// One campaign level: which regular enemies come, with how much health, and whether a boss ends it.
/// Read-only once built.
class EnemyStrategy {
public:
    EnemyStrategy() = default;
    EnemyStrategy(std::int32_t level, std::string mode, std::int32_t bossWeapon, std::int32_t bossHP,
                  std::vector<std::int32_t> enemies, std::vector<std::int32_t> hps);

    /// The level number as written; lookup is by position, not by this.
    std::int32_t Level() const { return _level; }
    /// "duel": ends with the last regular enemy; "boss": a boss comes after them.
    const std::string& Mode() const { return _mode; }
    /// Zero-based weapon of the boss: its weapon type is BossWeapon() + 1.
    std::int32_t BossWeapon() const { return _bossWeapon; }
    std::int32_t BossHP() const { return _bossHP; }
    /// Element i: how many regular enemies carry weapon type i + 1 (Boxer … Axe).
    const std::vector<std::int32_t>& Enemies() const { return _enemies; }
    /// Element i: the health of a regular enemy with weapon type i + 1; parallel to Enemies().
    const std::vector<std::int32_t>& Hps() const { return _hps; }

private:
    std::int32_t _level = 0;
    std::string _mode;
    std::int32_t _bossWeapon = 0;
    std::int32_t _bossHP = 0;
    std::vector<std::int32_t> _enemies;
    std::vector<std::int32_t> _hps;
};

/// The enemy-strategy document: {"levels": [ {"level", "mode", "boss_weapon", "boss_hp",
/// "enemies", "hps"}, … ]}. Member names match without regard to case and in any order; a member
/// left out reads as 0 or empty; any other member, anywhere, makes the document invalid.
class EnemyConfig {
public:
    /// Weapon kinds a level can field: the real kinds, Boxer first.
    static constexpr std::size_t kWeaponKinds = Engine::Entities::kRealWeaponKindCount;
    /// Most regular enemies one level may hold: the spawner draws from a pool of them.
    static constexpr std::int64_t kMaxEnemiesPerLevel = 200;

    /// From the document's root object; throws Runtime::Error naming the offending member.
    explicit EnemyConfig(const nlohmann::json& document);
    /// Reads the text and builds the configuration; throws Runtime::Error when it is not valid
    /// JSON or breaks the rules above.
    static EnemyConfig Parse(std::string_view text);

    /// Empty when the configuration can drive a campaign of `requiredLevels` levels; otherwise the
    /// first reason it cannot (too few levels, mismatched or oversized lists, a level that could
    /// never be won).
    std::string Problem(std::size_t requiredLevels) const;

    std::vector<EnemyStrategy> LevelEnenyStrategys;
};

} // namespace Karvo::Manager
