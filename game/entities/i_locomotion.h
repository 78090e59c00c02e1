#pragma once

namespace Engine::Entities {

class Weapon;

/// What the fighter hands to its locomotion controller (a component on the fighter's root object
/// that implements this).
class ILocomotion {
public:
    virtual ~ILocomotion() = default;
    /// A weapon was equipped: take its ForceBoot component as the force boot, or none.
    virtual void OnWeaponEquipped(Weapon& weapon) = 0;
    /// Lets a freshly spawned fighter fall through platforms (every limb's JustAppear).
    virtual void SetJustAppear() = 0;

protected:
    ILocomotion() = default;
    ILocomotion(const ILocomotion&) = default;
    ILocomotion& operator=(const ILocomotion&) = default;
};

} // namespace Engine::Entities
