/*
 * Turns a saved weapon level into damage and health bonuses; Level yields 1 outside the campaign,
 * which makes both bonuses zero.
 */
#include "game/entities/match_rules.h"

#include <utility>

#include "game/entities/weapon.h"

namespace Engine::Entities {

MatchRules MatchRules::Campaign(std::shared_ptr<const Karvo::Manager::DataManager> record) {
    MatchRules rules;
    rules.mode = GameMode::Campaign;
    rules.record = std::move(record);
    return rules;
}

std::int32_t MatchRules::Level(WeaponType type) const {
    if (mode != GameMode::Campaign || !record) {
        return 1;
    }
    return Weapon::GetLevel(type, record->data);
}

float MatchRules::Damage(float damage, WeaponType type) const {
    // Base damage 10 at level 3 gives 12.
    return damage + static_cast<float>(Level(type) - 1);
}

float MatchRules::MaxHealth(float hp, float hpLevel, WeaponType type) const {
    // With hp 100 and hpLevel 20, level 3 gives 100 + 20 * 2 = 140.
    return hp + hpLevel * (static_cast<float>(Level(type)) - 1.0F);
}

} // namespace Engine::Entities
