#pragma once
#include <cstdint>
#include <string>

#include "game/entities/entity.h"
#include "game/entities/weapon_type.h"
#include "game/manager/data_manager.h"
#include "runtime/core/ref.h"

namespace Engine::Entities {

/// A weapon object a fighter can hold: its kind, base damage, the fighter health it grants, and
/// the mana booster switch. Contact damage and the skill build on this base.
class Weapon : public Entity {
public:
    /// This weapon's kind (template).
    WeaponType type = WeaponType::Boxer;
    /// Base damage of one hit.
    float damage = 1.0F;
    /// Base maximum health of the fighter holding it.
    float hp = 100.0F;
    /// Maximum health added per campaign level above 1.
    float hpLevel = 5.0F;
    /// For a weapon made of several objects: the part the arm aiming follows; empty for itself.
    Runtime::Ref<Weapon> mainWeapon;

    /// "RANDOM", "BOXER", "SOCCER", "SWORD BREAKER", "LANCER", "SPEAR BREAKER", "AXE BERSERKER".
    /// Throws for a value outside 0 to 6.
    static std::string GetFullName(WeaponType type);
    /// The analytics name ("soear_breaker" for Spear, as the reports have always received it).
    /// Throws for a value outside 0 to 6.
    static std::string GetTrackName(WeaponType type);

    /// The saved level of `type` in `data` (Random reads the boxer level).
    static std::int32_t GetLevel(WeaponType type, const Karvo::Manager::DataManager::Data& data);
    /// The same from the registered DataManager's record (a NullReferenceError when none is registered).
    static std::int32_t GetLevel(WeaponType type);
    /// Writes the level into `data` in memory; Random writes nothing.
    static void SetLevel(WeaponType type, std::int32_t value, Karvo::Manager::DataManager::Data& data);
    /// The same into the registered DataManager's record.
    static void SetLevel(WeaponType type, std::int32_t value);

    /// The player's mana potion started: the skill stays charged while it runs.
    void ActiveBoosterMana();
    /// The mana potion ended (time out, early end, or the holder died).
    void DeactiveBoosterMana();
    bool boosterManaOn() const { return _boosterManaOn; }

private:
    bool _boosterManaOn = false;
};

} // namespace Engine::Entities
