#pragma once
#include <functional>
#include <vector>

#include "game/entities/faction_type.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/component.h"
#include "runtime/core/multicast_event.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Runtime {
class Animator;
}

namespace RagdollCreatures {

/// The whole ragdoll body, on the fighter's root object: collects the limbs of its active
/// subtree at Awake (add it after the limbs), picks the centre-of-mass limb, keeps torso and head
/// upright while the hip muscle is active, aggregates ground contact, re-raises every limb's
/// contact and trigger events, drives the walk and sit animation flags and carries the faction
/// and the damage hook. Main thread only.
class RagdollCreature : public Runtime::Component {
public:
    using FactionType = Engine::Entities::FactionType;

    /// The fighter's side; Unknown until the locomotion copies it from the fighter.
    FactionType Faction() const { return _faction; }
    void SetFaction(FactionType faction) { _faction = faction; }

    /// True when any limb is grounded; recomputed every frame while alive.
    bool isGrounded = false;
    /// Set by the death paths: upright control, ground aggregation and animation stop.
    bool isDead = false;
    /// Every limb of the active subtree, in hierarchy order (found at creation).
    std::vector<Runtime::Ref<RagdollLimb>> ragdollLimbs;
    /// The three limbs of the upright control (template).
    Runtime::Ref<RagdollLimb> hipLimb;
    Runtime::Ref<RagdollLimb> bodyLimb;
    Runtime::Ref<RagdollLimb> headLimb;
    /// The limb whose body stands for the whole fighter (chosen at creation).
    Runtime::Ref<RagdollLimb> centerOfMass;
    /// Enables the walk and sit flags.
    bool useAnimation = false;
    /// Receives "SitR", "SitL", "WalkR", "WalkL".
    Runtime::Ref<Runtime::Animator> animator;

    /// Re-raised limb events, same (limb, payload) arguments.
    RagdollLimb::CollisionEvent OnRagdollLimbCollisionEnter2D;
    RagdollLimb::CollisionEvent OnRagdollLimbCollisionExit2D;
    RagdollLimb::TriggerEvent OnRagdollLimbTriggerEnter2D;
    RagdollLimb::TriggerEvent OnRagdollLimbTriggerExit2D;

    /// Set by the fighter template; the hit rule calls it with a hit's damage (check it is set).
    std::function<void(float)> onTakenDamage;
    /// (hit limb, world point): raised by weapons and projectiles after each hit that hurt, for
    /// effects (splats); the rules of the hit do not depend on it.
    Runtime::MulticastEvent<RagdollLimb&, Runtime::Vector2> OnRagdollLimbHit;

    /// Sets the four animation flags from the steering vector (nothing while dead, without an
    /// animator or with useAnimation false). Called every physics step by the locomotion.
    void PlayWalkAnimation(Runtime::Vector2 moveVector, bool isSit, bool onGround);
    /// isMuscleActive of every limb.
    void ActivateAllMuscles();
    void DeactivateAllMuscles();
    /// isMuscleActive of the hip limb only.
    void ActivateCenterMuscles();
    void DeactivateCenterMuscles();
    /// Every limb's muscleRotation = 0.
    void ResetAllMuscleRotations();

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Collects the limbs, wires the forwarders and chooses the centre.
    void Collect();
    /// Removes the run-time listeners from every limb's four events.
    void ClearLimbListeners();

    FactionType _faction = FactionType::Unknown;
};

} // namespace RagdollCreatures
