#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/entities/faction_type.h"
#include "game/entities/i_spark_emitter.h"
#include "game/entities/weapon_type.h"
#include "game/manager/audio_manager.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Quill {
class IAudioManager;
}
namespace Runtime {
class Collider2D;
struct Collision2D;
} // namespace Runtime
namespace Engine::Components {
class BlinkEffect;
}
namespace RagdollCreatures {
class RagdollLimb;
}

namespace Engine::Entities {

/// A thrown or shot projectile: hurts the limbs of the other side it touches by the hit rule
/// (Strike: its damage, a knock-back, sound and spark), never its own side, lives `timeToDie` seconds
/// and then fades out with its blink; a hit cuts the flight short with a 1-second fade. Reacts to
/// contact begins and, for a trigger collider, to trigger enters alike. Main thread only.
class Flyer : public Runtime::Component {
public:
    /// Horizontal impulse of a knock-back.
    static constexpr float kKnockBackImpulse = 60.0F;
    /// Length of the fade after a hit, seconds.
    static constexpr float kHitFadeSeconds = 1.0F;
    /// Length of the fade at the end of life, seconds.
    static constexpr float kLifeFadeSeconds = 2.0F;

    /// Sound of a hit.
    Karvo::Manager::AudioManager::Audio soundHit = Karvo::Manager::AudioManager::Punch;
    /// Spark at the contact point; may be empty.
    Runtime::Ref<ISparkEmitter> spikeParticle;
    /// Lifetime before the fade starts, seconds.
    float timeToDie = 2.0F;
    /// Age, seconds.
    float timeProcess = 0.0F;
    /// The fade: the first blink on the object or below it, found at Awake (the template adds the
    /// blinks before the Flyer); may be empty.
    Runtime::Ref<Engine::Components::BlinkEffect> blink;
    /// The fade has started.
    bool isDying = false;
    /// Found at Awake on this object (added before it); may be empty.
    Runtime::Ref<Runtime::Collider2D> myCollider;
    /// Resolved at creation; null means no sounds.
    std::shared_ptr<Quill::IAudioManager> audioManager;

    /// Side of the thrower, never hurt by this projectile.
    FactionType Faction() const { return _faction; }
    void SetFaction(FactionType value) { _faction = value; }
    /// Weapon kind of the thrower.
    WeaponType Type() const { return _type; }
    void SetType(WeaponType value) { _type = value; }
    /// Damage of one hit, the match rules already applied by the thrower.
    float Damage() const { return _damage; }
    void SetDamage(float value) { _damage = value; }

    /// Builds the projectile template at `prefab` at the scene root at (`position`, `rotation`)
    /// for a thrower of `faction` holding a `type` weapon whose hits deal `damage`. Logs an error and
    /// builds nothing (nullptr) for an unknown template or one without a Flyer.
    static Flyer* Spawn(const std::string& prefab, Runtime::Vector2 position, float rotation, WeaponType type,
                        FactionType faction, float damage);

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const Runtime::Collision2D& collision) override;
    void OnTriggerEnter2D(Runtime::Collider2D& other) override;

private:
    /// The limb rules; `point` is where the spark goes.
    void Touch(RagdollCreatures::RagdollLimb& limb, Runtime::Collider2D& other, Runtime::Vector2 point);
    /// Blinks for `seconds` (every blink on the projectile, so all its parts fade together) and
    /// removes the projectile at the end; without a blink, removes it at once.
    void Fade(float seconds);

    FactionType _faction = FactionType::Unknown;
    WeaponType _type = WeaponType::Boxer;
    float _damage = 1.0F;
    // Where the projectile was before the last physics step: the knock-back pushes away from it,
    // as a fast one may already be past the victim's centre when the step reports the touch.
    Runtime::Vector2 _from{};
    bool _fromSet = false;
    std::vector<Runtime::Ref<Engine::Components::BlinkEffect>> _blinks;
};

} // namespace Engine::Entities
