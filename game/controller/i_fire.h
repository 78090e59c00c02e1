#pragma once
#include "game/entities/faction_type.h"
#include "game/entities/weapon_type.h"

/// A weapon's special action, found on the equipped weapon's object by the fighter's controller
/// (component classes implement it next to Runtime::Component). Main thread only.
class IFire {
public:
    virtual ~IFire() = default;
    /// Runs the action for a weapon of `type` held by a fighter of `faction`; `damage` is what one
    /// hit of the weapon deals under the holder's match rules (Weapon::GetDamage).
    virtual void Fire(Engine::Entities::WeaponType type, Engine::Entities::FactionType faction, float damage) = 0;

protected:
    IFire() = default;
    IFire(const IFire&) = default;
    IFire& operator=(const IFire&) = default;
};
