#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/entities/entity.h"
#include "game/entities/faction_type.h"
#include "game/entities/i_limb_ik.h"
#include "game/entities/match_rules.h"
#include "game/entities/weapon.h"
#include "game/entities/weapon_type.h"
#include "runtime/core/color.h"
#include "runtime/core/ref.h"

class Joystick;

namespace Runtime {
class GameObject;
class Transform;
} // namespace Runtime

namespace Engine::Components {
class Health;
class StunEffect;
} // namespace Engine::Components

namespace Engine::Manager {
class EventManager;
} // namespace Engine::Manager

/// The fighter entity on a fighter's root object: side and colour, the weapon in hand and the
/// maximum health it gives, steering hand-offs, hits (damage, stun, a 2-second hit state), death,
/// and the player's booster events. Match code drives a fighter through it.
class Ragdoll : public Engine::Entities::Entity {
public:
    using FactionType = Engine::Entities::FactionType;
    using WeaponType = Engine::Entities::WeaponType;

    // Template data.
    FactionType factionType = FactionType::Unknown;
    /// Tint of the limbs and of the health bar.
    Runtime::Color color = Runtime::Color::white();
    Runtime::Ref<Runtime::GameObject> UpperArmL, lowerArmL, UpperArmR, lowerArmR;
    Runtime::Ref<Runtime::GameObject> UpperLegL, lowerLegL, UpperLegR, lowerLegR;
    /// One weapon per real kind: element i is WeaponType i + 1 (Boxer … Axe).
    std::vector<Runtime::Ref<Engine::Entities::Weapon>> weaponList;
    /// The weapon in hand; the template names a default one (the locomotion reads it at creation).
    Runtime::Ref<Engine::Entities::Weapon> weapon;
    /// The fighter's reference point (camera target, aim target, distances).
    Runtime::Ref<Runtime::GameObject> location;
    /// The arm aiming, on the aim object that also carries the aim follower; may be empty.
    Runtime::Ref<Engine::Entities::ILimbIK> limbIK;

    /// Invoked when the fighter is gone (set by the match code).
    std::function<void()> OnDie;

    /// Seconds a hit keeps the fighter in its hit state.
    static constexpr double kHitStateSeconds = 2.0;
    /// Where a hit's damage is shown, world units above the fighter's location (over its bar).
    static constexpr float kDamageShownAbove = 2.7F;

    void Awake() override;
    /// Subscribes to the booster events and tints the bar.
    void Start() override;
    /// Unsubscribes from the booster events.
    void OnDestroy() override;

    /// The rules of the match this fighter is spawned into, handed on to every weapon part below
    /// it; the level
    /// view sets them before the first SetWeapon. Versus rules until then.
    void SetMatchRules(const Engine::Entities::MatchRules& rules);
    const Engine::Entities::MatchRules& Rules() const { return _rules; }

    /// Equips `type` (Random draws one of the real kinds), hands the arm aiming its chain and
    /// the locomotion its force boot, and sets the maximum health: `hp` when not 0, else the
    /// weapon's under the match rules (MatchRules::MaxHealth). Damage
    /// already taken stays. Returns the kind equipped. Throws for a kind with no weapon object.
    WeaponType SetWeapon(WeaponType type, float hp);
    /// Hides every listed weapon but `type`'s and returns that one (not shown).
    Engine::Entities::Weapon& GetWeaponFromType(WeaponType type);
    /// (lower, upper) of the arm that holds weapons: always the right arm.
    std::pair<Runtime::GameObject*, Runtime::GameObject*> GetLowUpChain(WeaponType type) const;

    /// Gives the joystick to the player controller and to the aim follower, where present.
    void SetJoyStick(Joystick* joystick);
    /// Gives the opponent to the CPU controller and to the aim follower, where present.
    void SetPlayer(Ragdoll* player);
    /// A freshly spawned fighter falls through platforms (forwarded to the locomotion).
    void SetjustAppear();
    /// Immortal for the health's immortality window.
    void SetImmortal();

    /// Damage through the health, then stun, then the 2-second hit state (each hit its own timer;
    /// the first to run out clears the state).
    void HitMe(float damage);
    /// Not alive, weapon hidden; an Ally's death ends a running mana potion.
    void Kill(bool trigger) override;

    FactionType Faction() const { return factionType; }
    Runtime::Color Color() const { return color; }
    void SetColor(Runtime::Color value) { color = value; }
    Engine::Entities::Weapon* Weapon() const { return weapon.get(); }
    Runtime::Transform* Location() const;
    bool IsBoss() const { return _isBoss; }
    void SetIsBoss(bool value) { _isBoss = value; }
    bool IsHitted() const { return _isHitted; }

    /// This fighter's health, found at Awake on this object (the template adds it before the
    /// fighter); nullptr when there is none.
    Engine::Components::Health* health() const;
    /// This fighter's stun, found like the health; nullptr when absent.
    Engine::Components::StunEffect* stun() const;

private:
    void OnActiveBoosterHp();
    void OnActiveBoosterMana();
    void OnDeactiveBoosterMana();
    /// The bus: the one subscribed to, else the registered one, else none (tests).
    Engine::Manager::EventManager* Events() const;

    Runtime::Ref<Engine::Components::Health> _health;
    Runtime::Ref<Engine::Components::StunEffect> _stun;
    std::shared_ptr<Engine::Manager::EventManager> _events;
    Engine::Entities::MatchRules _rules;
    bool _isBoss = false;
    bool _isHitted = false;
};
