/*
 * Decides whether a touch between a weapon or projectile and a limb counts as a hit, and applies
 * the results in a fixed order. The early exits come before any effect, so a rejected touch makes
 * no sound, damage or spark. The victim is reached through the limb's creature, and the damage
 * through that body's hook.
 */
#include "game/entities/hit_rule.h"

#include "game/entities/i_spark_emitter.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/transform.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/rigidbody_2d.h"
#include "services/i_audio_manager.h"

namespace Engine::Entities {

using RagdollCreatures::RagdollCreature;
using RagdollCreatures::RagdollLimb;

bool Strike(RagdollLimb& limb, const Runtime::Ref<Runtime::Collider2D>& own, Runtime::Collider2D& other,
            const Blow& blow, Quill::IAudioManager* audio) {
    RagdollCreature* body = limb.creature.get();
    if (body == nullptr) {
        return false;
    }
    if (body->isDead) {
        Runtime::Physics2D::IgnoreCollision(own, Runtime::Ref<Runtime::Collider2D>(other));
        return false;
    }
    // This is plain equality, so two Unknown sides also spare each other.
    if (body->Faction() == blow.side) {
        return false;
    }
    if (audio != nullptr) {
        audio->PlaySound(blow.sound);
    }
    if (body->onTakenDamage) {
        body->onTakenDamage(blow.damage);
    }
    body->OnRagdollLimbHit.Invoke(limb, blow.sparkAt);
    // The root of a ragdoll stays where it spawned while its limbs move: the centre limb stands
    // for where the fighter is now.
    if (RagdollLimb* centre = body->centerOfMass.get()) {
        if (Runtime::Rigidbody2D* centreBody = centre->rigidbody.get()) {
            const float s = KnockBackSign(blow.from, centre->transform().position());
            // Clearing the old velocity first makes the knock-back equally strong whether the
            // victim was running toward the blow or away from it.
            centreBody->SetVelocity({0.0F, 0.0F});
            centreBody->AddForce({s * blow.knockBack, 0.0F}, Runtime::ForceMode2D::Impulse);
        }
    }
    if (blow.spark != nullptr) {
        blow.spark->PlayAt(blow.sparkAt);
    }
    return true;
}

float KnockBackSign(Runtime::Vector2 from, Runtime::Vector2 victim) {
    const float dx = (victim - from).normalized().x;
    // Just the sign is kept: from (0, 0) to (3, 4) the normalized x is 0.6, which gives 1, so a
    // slanted blow pushes with the full impulse.
    return dx > 0.0F ? 1.0F : (dx < 0.0F ? -1.0F : 0.0F);
}

} // namespace Engine::Entities
