/*
 * Carries a projectile from launch to removal. Spawn builds it from a template and fills in the
 * thrower's data; it then flies until its age passes the limit or, if it has a blink, until a blow
 * lands, and Fade removes it. Collision and trigger contacts each work out a touch point and meet
 * in Touch, which hands a filled Blow to Strike. The position noted in the physics step tells the
 * blow where it came from.
 */
#include "game/entities/flyer.h"

#include "game/entities/hit_rule.h"
#include "game/entities/weapon.h"
#include "game/ragdoll/blink_effect.h"
#include "runtime/render/sprite_renderer.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/io/resources.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/collision_2d.h"
#include "services/i_audio_manager.h"
#include "services/service_locator.h"

namespace Engine::Entities {

using RagdollCreatures::RagdollLimb;

Flyer* Flyer::Spawn(const std::string& prefab, Runtime::Vector2 position, float rotation, WeaponType type,
                    FactionType faction, float damage) {
    if (!Runtime::Resources::HasTemplate(prefab)) {
        Runtime::Log::Error("Flyer: no projectile template '" + prefab + "'; nothing launched.");
        return nullptr;
    }
    Runtime::GameObject& o = Runtime::Resources::Instantiate(prefab);
    auto* flyer = o.GetComponent<Flyer>();
    if (flyer == nullptr) {
        Runtime::Log::Error("Flyer: template '" + prefab + "' has no Flyer; nothing launched.");
        // The object already exists at this point, so it is destroyed to leave no stray copy in
        // the scene.
        Runtime::Destroy(o);
        return nullptr;
    }
    o.transform().SetPosition(position);
    o.transform().SetRotation(rotation);
    flyer->SetFaction(faction);
    flyer->SetType(type);
    flyer->SetDamage(damage);
    return flyer;
}

void Flyer::Awake() {
    // The template adds the collider and the blinks before the Flyer.
    myCollider = GetComponent<Runtime::Collider2D>();
    for (Engine::Components::BlinkEffect* b : gameObject().GetComponentsInChildren<Engine::Components::BlinkEffect>(true)) {
        _blinks.emplace_back(b);
    }
    if (!blink && !_blinks.empty()) {
        blink = _blinks.front();
    }
    audioManager = Quill::ServiceLocator::TryResolve<Quill::IAudioManager>();
}

void Flyer::FixedUpdate() {
    _from = transform().position();
    _fromSet = true;
}

void Flyer::Update() {
    // Ageing stops once a fade has begun, so a hit just before the end of life keeps its own fade
    // and the timeout does not start another.
    if (isDying) {
        return;
    }
    timeProcess += Runtime::Time::deltaTime();
    if (timeProcess > timeToDie) {
        isDying = true;
        Fade(kLifeFadeSeconds);
    }
}

void Flyer::OnCollisionEnter2D(const Runtime::Collision2D& collision) {
    if (RagdollLimb* limb = collision.collider->GetComponent<RagdollLimb>()) {
        // A collision may carry no contact points; the touch point is then worked out from the two
        // colliders.
        const Runtime::Vector2 point = collision.contactCount > 0 ? collision.GetContact(0).point
                                                                  : Weapon::TouchPoint(*collision.otherCollider, *collision.collider);
        Touch(*limb, *collision.collider, point);
    }
}

void Flyer::OnTriggerEnter2D(Runtime::Collider2D& other) {
    RagdollLimb* limb = other.GetComponent<RagdollLimb>();
    if (limb == nullptr) {
        return;
    }
    // Without a collider of its own to measure from, the projectile's position stands in for the
    // touch point.
    const Runtime::Collider2D* own = myCollider.get();
    Touch(*limb, other, own != nullptr ? Weapon::TouchPoint(*own, other) : Runtime::Vector2(transform().position()));
}

void Flyer::Touch(RagdollLimb& limb, Runtime::Collider2D& other, Runtime::Vector2 point) {
    Blow blow;
    blow.side = _faction;
    blow.damage = _damage;
    blow.knockBack = kKnockBackImpulse;
    // A touch before the first FixedUpdate has no noted position yet, so the current one is used.
    blow.from = _fromSet ? _from : Runtime::Vector2(transform().position());
    blow.sound = soundHit;
    blow.spark = spikeParticle.get();
    blow.sparkAt = point;
    // Without a blink a hit does not end the flight; with one, each hit (also while fading)
    // sets the fade to end a second from now on the running blink.
    if (Strike(limb, myCollider, other, blow, audioManager.get()) && blink) {
        isDying = true;
        Fade(kHitFadeSeconds);
    }
}

void Flyer::Fade(float seconds) {
    // The callback runs when the fade ends and holds a Ref instead of a bare this, so it can find
    // out whether the projectile still exists before destroying it.
    Runtime::Ref<Flyer> self(this);
    auto remove = [self] {
        if (Flyer* f = self.get()) {
            Runtime::Destroy(f->gameObject());
        }
    };
    if (!blink) {
        Runtime::Destroy(gameObject());
        return;
    }
    for (const auto& ref : _blinks) {
        // The other blinks get no callback, which leaves removal to the chosen one alone. That one
        // is skipped here because it is started below with the callback.
        if (Engine::Components::BlinkEffect* b = ref.get(); b != nullptr && b != blink.get()) {
            b->StartBlink(nullptr, seconds);
        }
    }
    blink->StartBlink(remove, seconds);
}

} // namespace Engine::Entities
