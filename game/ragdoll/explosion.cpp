/*
 * Turns an input action into a physics push. OnExplode filters the phase, and Explode queries a
 * circle of colliders and skips those without a limb marked as ragdoll centre, or whose limb has
 * no body.
 */
#include "game/ragdoll/explosion.h"

#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/rigidbody_2d.h"

namespace RagdollCreatures {

void Explosion::OnExplode(const Runtime::InputAction::CallbackContext& context) {
    if (context.started()) {
        Explode();
    }
}

void Explosion::Explode() {
    const Runtime::Vector2 at = transform().position();
    for (Runtime::Collider2D* c : Runtime::Physics2D::OverlapCircleAll(at, explosionRadius)) {
        const RagdollLimb* limb = c->GetComponent<RagdollLimb>();
        Runtime::Rigidbody2D* body = limb != nullptr && limb->isCenterOfRagdoll ? limb->rigidbody.get() : nullptr;
        if (body != nullptr) {
            // With explosionForce 100, a centre 0.5 units away gets an impulse of 50.
            body->AddForce((body->position() - at) * explosionForce, Runtime::ForceMode2D::Impulse);
        }
    }
}

} // namespace RagdollCreatures
