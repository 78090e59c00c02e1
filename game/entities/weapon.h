#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/entities/entity.h"
#include "game/entities/hit_rule.h"
#include "game/entities/i_spark_emitter.h"
#include "game/entities/match_rules.h"
#include "game/entities/weapon_type.h"
#include "game/manager/audio_manager.h"
#include "game/manager/data_manager.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Quill {
class IAudioManager;
}
namespace Runtime {
class Collider2D;
class Rigidbody2D;
struct Collision2D;
} // namespace Runtime
namespace RagdollCreatures {
class RagdollCreature;
class RagdollLimb;
} // namespace RagdollCreatures
namespace Karvo::Controller {
class WeaponSkill;
}

namespace Engine::Entities {

/// A weapon object a fighter can hold: its kind, base damage, the fighter health it grants, the
/// hurt on contact with an enemy limb (sound, knock-back, spark), the clash with other weapons
/// and the mana booster switch handed to its skill. Main thread only.
class Weapon : public Entity {
public:
    /// Horizontal impulse of a knock-back.
    static constexpr float kKnockBackImpulse = 200.0F;
    /// Torque per degree that turns a clashing weapon back toward angle 0.
    static constexpr float kClashTorquePerDegree = -2.0F;

    /// This weapon's kind (template).
    WeaponType type = WeaponType::Boxer;
    /// Base damage of one hit.
    float damage = 1.0F;
    /// The spark played at a contact point; may be empty.
    Runtime::Ref<ISparkEmitter> spikeParticle;
    /// Base maximum health of the fighter holding it.
    float hp = 100.0F;
    /// Maximum health added per campaign level above 1.
    float hpLevel = 5.0F;
    /// For a weapon made of several objects: the part the arm aiming follows; empty for itself.
    Runtime::Ref<Weapon> mainWeapon;
    /// The holder's body; its faction decides friend or foe (template).
    Runtime::Ref<RagdollCreatures::RagdollCreature> creature;
    /// Played when this weapon hurts a fighter (template).
    Karvo::Manager::AudioManager::Audio soundHit = Karvo::Manager::AudioManager::Punch;
    /// Found on the weapon's object at Awake (the template adds them before the weapon); may be empty.
    Runtime::Ref<Runtime::Collider2D> myCollider;
    Runtime::Ref<Runtime::Rigidbody2D> myRigidbody;
    /// Resolved at Awake; null when not provided (no sounds then).
    std::shared_ptr<Quill::IAudioManager> audioManager;
    /// The weapon's skill (template, which builds it after the weapon); may be empty.
    Runtime::Ref<Karvo::Controller::WeaponSkill> skill;

    /// The kind's display name (kWeaponKinds). Throws for a value outside the table.
    static std::string GetFullName(WeaponType type);
    /// The kind's analytics name (kWeaponKinds). Throws for a value outside the table.
    static std::string GetTrackName(WeaponType type);

    /// The saved level of `type` in `data` (Random reads the boxer level).
    static std::int32_t GetLevel(WeaponType type, const Karvo::Manager::DataManager::Data& data);
    /// Writes the level into `data` in memory; Random writes nothing.
    static void SetLevel(WeaponType type, std::int32_t value, Karvo::Manager::DataManager::Data& data);

    /// The rules of the holder's match (Ragdoll::SetMatchRules); versus rules until then.
    MatchRules rules;

    /// Damage of one hit under `rules`.
    float GetDamage() const;

    /// The player's mana potion started: the skill stays charged while it runs.
    void ActiveBoosterMana();
    /// The mana potion ended (time out, early end, or the holder died).
    void DeactiveBoosterMana();
    bool boosterManaOn() const { return _boosterManaOn; }

    /// Where `own` touches `other` when the event carries no point (a trigger): their reported
    /// contact point, else the middle of the overlap of their bounds, else `own`'s position.
    static Runtime::Vector2 TouchPoint(const Runtime::Collider2D& own, const Runtime::Collider2D& other);

    void Awake() override;
    void OnCollisionEnter2D(const Runtime::Collision2D& collision) override;
    void OnTriggerEnter2D(Runtime::Collider2D& other) override;

private:
    /// This weapon's blow for the hit rule: from where its holder stands now.
    Blow MakeBlow(ISparkEmitter* spark, Runtime::Vector2 sparkAt) const;
    /// Plays the spark at `point` when there is one.
    void PlaySpark(Runtime::Vector2 point);
    /// Where this weapon touches `other` when the event carries no point.
    Runtime::Vector2 TouchPoint(const Runtime::Collider2D& other) const;
    void PlaySound(int id) const;

    bool _boosterManaOn = false;
};

} // namespace Engine::Entities
