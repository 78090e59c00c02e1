/*
 * Ties separate limbs together into one creature. Collect builds the limb list that the grounding
 * check, the muscle switches and the listener clean-up all walk through, and it forwards limb
 * events to the creature's own. FixedUpdate then sets torso and head targets from the state of the
 * hip, while Update condenses limb contacts into one flag. Setting isDead stops both, along with
 * changes to the animation flags.
 */
#include "game/ragdoll/ragdoll_creature.h"

#include "runtime/animation/animator.h"
#include "runtime/core/game_object.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/collision_2d.h"
#include "runtime/physics/rigidbody_2d.h"

namespace RagdollCreatures {

void RagdollCreature::Awake() { Collect(); }

void RagdollCreature::Collect() {
    // This must run before the list is emptied, because it finds the limbs through that list; a
    // limb no longer in the subtree would otherwise keep forwarding here.
    ClearLimbListeners();
    ragdollLimbs.clear();
    RagdollLimb* flagged = nullptr;
    RagdollLimb* heaviest = nullptr;
    float heaviestMass = 0.0F;
    for (RagdollLimb* limb : gameObject().GetComponentsInChildren<RagdollLimb>()) {
        ragdollLimbs.emplace_back(limb);
        // Clearing first prevents an event from being forwarded twice when limbs are collected
        // again. It also removes listeners that others added earlier, so they have to subscribe
        // after this; Grab does so in Start.
        limb->OnRagdollLimbCollisionEnter2D.RemoveAllListeners();
        limb->OnRagdollLimbCollisionExit2D.RemoveAllListeners();
        limb->OnRagdollLimbTriggerEnter2D.RemoveAllListeners();
        limb->OnRagdollLimbTriggerExit2D.RemoveAllListeners();

        limb->creature = this;
        // The forwarders capture a Ref instead of a bare pointer and check it at each event, so an
        // event arriving without a live creature does nothing.
        Runtime::Ref<RagdollCreature> self(this);
        limb->OnRagdollLimbCollisionEnter2D.AddListener([self](RagdollLimb& l, const Runtime::Collision2D& c) {
            if (RagdollCreature* creature = self.get()) {
                creature->OnRagdollLimbCollisionEnter2D.Invoke(l, c);
            }
        });
        limb->OnRagdollLimbCollisionExit2D.AddListener([self](RagdollLimb& l, const Runtime::Collision2D& c) {
            if (RagdollCreature* creature = self.get()) {
                creature->OnRagdollLimbCollisionExit2D.Invoke(l, c);
            }
        });
        limb->OnRagdollLimbTriggerEnter2D.AddListener([self](RagdollLimb& l, Runtime::Collider2D& c) {
            if (RagdollCreature* creature = self.get()) {
                creature->OnRagdollLimbTriggerEnter2D.Invoke(l, c);
            }
        });
        limb->OnRagdollLimbTriggerExit2D.AddListener([self](RagdollLimb& l, Runtime::Collider2D& c) {
            if (RagdollCreature* creature = self.get()) {
                creature->OnRagdollLimbTriggerExit2D.Invoke(l, c);
            }
        });

        // If several limbs are marked, the last one in the list wins.
        if (limb->isCenterOfRagdoll) {
            flagged = limb;
        }
        const Runtime::Rigidbody2D* body = limb->rigidbody.get();
        const float mass = body != nullptr ? body->mass() : 0.0F;
        // The null test accepts the first limb even at mass 0, and the strict comparison keeps the
        // earlier limb on a tie: masses 2, 5, 5 select the second.
        if (heaviest == nullptr || mass > heaviestMass) {
            heaviest = limb;
            heaviestMass = mass;
        }
    }
    // A marked limb takes precedence over a heavier one. With no limbs at all, the centre is null.
    centerOfMass = flagged != nullptr ? flagged : heaviest;
}

void RagdollCreature::ClearLimbListeners() {
    for (const auto& ref : ragdollLimbs) {
        if (RagdollLimb* limb = ref.get()) {
            limb->OnRagdollLimbCollisionEnter2D.RemoveAllListeners();
            limb->OnRagdollLimbCollisionExit2D.RemoveAllListeners();
            limb->OnRagdollLimbTriggerEnter2D.RemoveAllListeners();
            limb->OnRagdollLimbTriggerExit2D.RemoveAllListeners();
        }
    }
}

void RagdollCreature::OnDestroy() { ClearLimbListeners(); }

void RagdollCreature::FixedUpdate() {
    if (isDead) {
        return;
    }
    RagdollLimb* hip = hipLimb.get();
    if (hip == nullptr) {
        return;
    }
    // With the hip muscle on, torso and head aim for 0. With it off, they take the hip's current
    // rotation as target, so they go along with a falling hip instead of straightening against it.
    const float target = hip->isMuscleActive ? 0.0F : hip->GetRigidRotation();
    if (RagdollLimb* body = bodyLimb.get()) {
        body->muscleRotation = target;
    }
    if (RagdollLimb* head = headLimb.get()) {
        head->muscleRotation = target;
    }
}

void RagdollCreature::Update() {
    if (isDead) {
        // The enabled check limits this to one switch-off. isGrounded keeps its last value from
        // here on.
        if (Runtime::Animator* a = animator.get(); a != nullptr && a->enabled()) {
            a->SetEnabled(false);
        }
        return;
    }
    bool grounded = false;
    for (const auto& ref : ragdollLimbs) {
        if (const RagdollLimb* limb = ref.get(); limb != nullptr && limb->isGrounded) {
            grounded = true;
            break;
        }
    }
    isGrounded = grounded;
}

void RagdollCreature::PlayWalkAnimation(Runtime::Vector2 moveVector, bool isSit, bool onGround) {
    Runtime::Animator* a = animator.get();
    if (isDead || a == nullptr || !useAnimation) {
        return;
    }
    if (isSit) {
        // The side is chosen only while neither sit flag is set, so steering the other way while
        // seated doesn't turn the creature. With x = 0 both stay false and the next call tries
        // again.
        if (!a->GetBool("SitR") && !a->GetBool("SitL")) {
            a->SetBool("SitR", moveVector.x > 0.0F);
            a->SetBool("SitL", moveVector.x < 0.0F);
        }
        a->SetBool("WalkR", false);
        a->SetBool("WalkL", false);
    } else {
        a->SetBool("SitR", false);
        a->SetBool("SitL", false);
        a->SetBool("WalkR", moveVector.x > 0.0F && !onGround);
        a->SetBool("WalkL", moveVector.x < 0.0F && !onGround);
    }
}

void RagdollCreature::ActivateAllMuscles() {
    for (const auto& ref : ragdollLimbs) {
        if (RagdollLimb* limb = ref.get()) {
            limb->isMuscleActive = true;
        }
    }
}

void RagdollCreature::DeactivateAllMuscles() {
    for (const auto& ref : ragdollLimbs) {
        if (RagdollLimb* limb = ref.get()) {
            limb->isMuscleActive = false;
        }
    }
}

void RagdollCreature::ActivateCenterMuscles() {
    if (RagdollLimb* hip = hipLimb.get()) {
        hip->isMuscleActive = true;
    }
}

// Besides switching off the hip, this changes the torso and head targets from upright to the hip's
// rotation at the next FixedUpdate.
void RagdollCreature::DeactivateCenterMuscles() {
    if (RagdollLimb* hip = hipLimb.get()) {
        hip->isMuscleActive = false;
    }
}

// For a living creature with a hip, the next FixedUpdate overwrites the torso and head values
// again.
void RagdollCreature::ResetAllMuscleRotations() {
    for (const auto& ref : ragdollLimbs) {
        if (RagdollLimb* limb = ref.get()) {
            limb->ResetMuscleRotation();
        }
    }
}

} // namespace RagdollCreatures
