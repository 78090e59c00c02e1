/*
 * Ties a fighter's parts together: health, stun, weapons, arm aiming and steering are separate
 * components, and this class passes calls on to those that are present. Awake looks up health and
 * stun, and Start subscribes to the booster events, which OnDestroy undoes. SetWeapon picks the
 * weapon, then sets up aiming, locomotion and maximum health from it, so the match rules have to
 * be in place before it. HitMe sends damage through the health and then triggers the impact, stun,
 * flash and hit state.
 */
#include "game/entities/ragdoll.h"

#include <string>

#include "game/entities/fighter_look.h"
#include "game/entities/health.h"
#include "game/entities/i_joystick_steering.h"
#include "game/entities/i_locomotion.h"
#include "game/entities/i_target_steering.h"
#include "game/entities/stun_effect.h"
#include "game/entities/weapon_kind.h"
#include "game/manager/service_locator.h"
#include "game/match/event_manager.h"
#include "game/match/match_impact.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/errors.h"
#include "runtime/core/game_object.h"
#include "runtime/core/random.h"

using Engine::Entities::FactionType;
using Engine::Entities::WeaponType;
using Engine::Manager::EventManager;
using Engine::Manager::MyEventID;

void Ragdoll::Awake() {
    _health = GetComponent<Engine::Components::Health>();
    _stun = GetComponent<Engine::Components::StunEffect>();
}

Engine::Components::Health* Ragdoll::health() const { return _health.get(); }

Engine::Components::StunEffect* Ragdoll::stun() const { return _stun.get(); }

void Ragdoll::Start() {
    using Karvo::Manager::ServiceLocator;
    if (ServiceLocator::ServiceAvailable<EventManager>()) {
        // Holding the bus here keeps it alive until OnDestroy has removed the listeners, even if
        // the service is unregistered earlier.
        _events = ServiceLocator::GetService<EventManager>();
        _events->AddListener(MyEventID::ActiveBoosterHpPotion, *this, &Ragdoll::OnActiveBoosterHp);
        _events->AddListener(MyEventID::ActiveBoosterManaPotion, *this, &Ragdoll::OnActiveBoosterMana);
        _events->AddListener(MyEventID::DeactiveBoosterManaPotion, *this, &Ragdoll::OnDeactiveBoosterMana);
    }
    if (Engine::Components::Health* own = health()) {
        own->SetHealthBarColor(color);
    }
}

void Ragdoll::OnDestroy() {
    // Empty when Start never ran or found no bus, in which case there is nothing to remove.
    if (_events) {
        _events->RemoveListener(MyEventID::ActiveBoosterHpPotion, *this, &Ragdoll::OnActiveBoosterHp);
        _events->RemoveListener(MyEventID::ActiveBoosterManaPotion, *this, &Ragdoll::OnActiveBoosterMana);
        _events->RemoveListener(MyEventID::DeactiveBoosterManaPotion, *this, &Ragdoll::OnDeactiveBoosterMana);
        _events.reset();
    }
}

EventManager* Ragdoll::Events() const {
    using Karvo::Manager::ServiceLocator;
    if (_events) {
        return _events.get();
    }
    return ServiceLocator::ServiceAvailable<EventManager>() ? ServiceLocator::GetService<EventManager>().get() : nullptr;
}

WeaponType Ragdoll::SetWeapon(WeaponType type, float hp) {
    if (type == WeaponType::Random) {
        // The draw replaces the type before it is used, so the lookup, the aiming, the health and
        // the returned value agree on one real kind.
        type = Engine::Entities::DrawWeaponType();
    }
    // Throws before any weapon is hidden or the weapon field changes, so a failed call leaves the
    // fighter as it was.
    Engine::Entities::Weapon& equipped = GetWeaponFromType(type);
    equipped.gameObject().SetActive(true);
    weapon = &equipped;

    if (Engine::Entities::ILimbIK* aiming = limbIK.get()) {
        // A weapon made of several parts can name the part to aim with; otherwise the equipped
        // object itself is aimed.
        Engine::Entities::Weapon* aim = equipped.mainWeapon ? equipped.mainWeapon.get() : &equipped;
        // The ball is not held: the arm aims by itself.
        Runtime::GameObject* aimObject = type == WeaponType::Soccer ? nullptr : &aim->gameObject();
        // Both right arm references are dereferenced here, so a fighter with arm aiming must have
        // them set.
        aiming->SetWeapon(aimObject, *lowerArmR, *UpperArmR);
    }

    if (auto* locomotion = GetComponent<Engine::Entities::ILocomotion>()) {
        locomotion->OnWeaponEquipped(equipped);
    }

    if (Engine::Components::Health* own = health()) {
        own->SetMaxHealth(hp != 0.0F ? hp : _rules.MaxHealth(equipped.hp, equipped.hpLevel, type));
    }
    return type;
}

void Ragdoll::SetMatchRules(const Engine::Entities::MatchRules& rules) {
    _rules = rules;
    // Every weapon part (the second glove too), shown or not.
    for (Engine::Entities::Weapon* w : gameObject().GetComponentsInChildren<Engine::Entities::Weapon>(true)) {
        w->rules = rules;
    }
}

Engine::Entities::Weapon& Ragdoll::GetWeaponFromType(WeaponType type) {
    // Types count from 1 and the list from 0: type 1 maps to element 0, while type 0 gives -1 and
    // is rejected below.
    const auto index = static_cast<std::int32_t>(type) - 1;
    if (index < 0 || index >= static_cast<std::int32_t>(weaponList.size()) ||
        !weaponList[static_cast<std::size_t>(index)]) {
        throw Runtime::Error("Ragdoll.SetWeapon: the fighter has no weapon object for type " +
                             std::to_string(static_cast<std::int32_t>(type)) +
                             " (weaponList holds one weapon per type, Boxer first)");
    }
    Engine::Entities::Weapon* chosen = weaponList[static_cast<std::size_t>(index)].get();
    // Hiding the others here means that switching weapons leaves no earlier one visible beside the
    // new one.
    for (const auto& listed : weaponList) {
        if (listed && listed.get() != chosen) {
            listed->gameObject().SetActive(false);
        }
    }
    return *chosen;
}

std::pair<Runtime::GameObject*, Runtime::GameObject*> Ragdoll::GetLowUpChain(WeaponType /*type*/) const {
    return {lowerArmR.get(), UpperArmR.get()};
}

void Ragdoll::SetJoyStick(Joystick* joystick) {
    auto* controller = GetComponent<Engine::Entities::IJoystickSteering>();
    if (controller != nullptr) {
        controller->SetJoystick(joystick);
    }
    if (const Engine::Entities::ILimbIK* aiming = limbIK.get()) {
        auto* follower = aiming->gameObject().GetComponent<Engine::Entities::IJoystickSteering>();
        // If the aiming sits on the fighter's own object, both lookups find the same component;
        // this test keeps it from being given the joystick twice.
        if (follower != nullptr && follower != controller) {
            follower->SetJoystick(joystick);
        }
    }
}

void Ragdoll::SetPlayer(Ragdoll* player) {
    auto* controller = GetComponent<Engine::Entities::ITargetSteering>();
    if (controller != nullptr) {
        controller->SetPlayer(player);
    }
    if (const Engine::Entities::ILimbIK* aiming = limbIK.get()) {
        auto* follower = aiming->gameObject().GetComponent<Engine::Entities::ITargetSteering>();
        // The same guard as in SetJoyStick, for an aim object that is the fighter's own object.
        if (follower != nullptr && follower != controller) {
            follower->SetPlayer(player);
        }
    }
}

void Ragdoll::SetjustAppear() {
    if (auto* locomotion = GetComponent<Engine::Entities::ILocomotion>()) {
        locomotion->SetJustAppear();
    }
}

void Ragdoll::SetImmortal() {
    if (Engine::Components::Health* own = health()) {
        own->SetImmortal();
    }
}

void Ragdoll::HitMe(float damage) {
    // Hold this fighter weakly: the damage may run the whole death path.
    const Runtime::Ref<Ragdoll> self(this);
    // Read before the damage lands, so that the impact below can tell the killing hit from a hit
    // on a fighter already dead.
    const bool wasAlive = IsAlive();
    float maxHealth = 0.0F;
    float taken = damage;
    if (Engine::Components::Health* own = health()) {
        maxHealth = own->GetMaxHealth();
        // Immortality is read before the hit, as TakeDamage would ignore it silently. The reported
        // amount is not cut to the health left: with 20 left, a hit of 50 is reported as 50.
        taken = own->Immortal() ? 0.0F : damage;
        own->TakeDamage(damage);
    }
    // The callback run inside TakeDamage may have destroyed this fighter, and from here on its
    // members would be invalid.
    if (!self) {
        return;
    }
    if (Karvo::Match::MatchImpact* impact = Karvo::Match::MatchImpact::Of(gameObject().scene())) {
        impact->OnHit(taken, maxHealth, wasAlive && !IsAlive());
    }
    // From here on an immortal fighter is treated like any other: it is still stunned, flashes and
    // enters the hit state, though it lost no health.
    if (Engine::Components::StunEffect* stunEffect = stun()) {
        stunEffect->SetStun();
    }
    if (auto* look = GetComponent<Engine::Components::FighterLook>()) {
        look->Flash();
    }
    _isHitted = true;
    // With hits at 0 s and 1.5 s, the first timer ends the state at 2 s, half a second after the
    // second hit.
    Runtime::GameLoop::Current().timers().After(kHitStateSeconds, Runtime::TimeKind::Game, *this,
                                              [this] { _isHitted = false; });
}

void Ragdoll::Kill(bool trigger) {
    Entity::Kill(trigger);
    if (Engine::Entities::Weapon* held = weapon.get()) {
        // The weapon is hidden but stays referenced, so the mana event sent below can still reach
        // it through OnDeactiveBoosterMana.
        held->gameObject().SetActive(false);
    }
    if (factionType == FactionType::Ally) {
        if (EventManager* events = Events()) {
            events->DispatcherListener(MyEventID::DeactiveBoosterManaPotion);
        }
    }
}

void Ragdoll::OnActiveBoosterHp() {
    // Fighters of every side subscribe to this event in Start, so each one must check for itself
    // whether the potion is meant for it.
    if (factionType != FactionType::Ally) {
        return;
    }
    if (Engine::Components::Health* own = health()) {
        // This goes through GiveHealth, so a potion does not revive an incapacitated fighter.
        own->ActiveBoosterHp();
    }
}

void Ragdoll::OnActiveBoosterMana() {
    if (factionType != FactionType::Ally) {
        return;
    }
    if (Engine::Entities::Weapon* held = weapon.get()) {
        held->ActiveBoosterMana();
    }
}

void Ragdoll::OnDeactiveBoosterMana() {
    if (factionType != FactionType::Ally) {
        return;
    }
    if (Engine::Entities::Weapon* held = weapon.get()) {
        held->DeactiveBoosterMana();
    }
}

Runtime::Transform* Ragdoll::Location() const {
    // The reference point may be unset or gone, so callers must be ready for nullptr.
    Runtime::GameObject* point = location.get();
    return point != nullptr ? &point->transform() : nullptr;
}
