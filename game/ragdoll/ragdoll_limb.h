#pragma once
#include <functional>

#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/multicast_event.h"
#include "runtime/core/ref.h"

namespace Runtime {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
struct Collision2D;
} // namespace Runtime

namespace RagdollCreatures {

class RagdollCreature;

/// One limb of a ragdoll: a muscle that turns its body to `muscleRotation` every physics step
/// and scales its rotational inertia by `muscleForce`, ground contact by collider layer, spawn
/// pass-through, stuck relief, forwarded contact and trigger events and the death fade.
/// Needs a Rigidbody2D and a Collider2D on its object, added before it: they are found at Awake,
/// and a limb without them fails at Start. Angles in degrees, counter-clockwise. Main thread only.
class RagdollLimb : public Runtime::Component {
public:
    /// (limb, contact): the contact is valid only during the call.
    using CollisionEvent = Runtime::MulticastEvent<RagdollLimb&, const Runtime::Collision2D&>;
    /// (limb, the trigger's collider).
    using TriggerEvent = Runtime::MulticastEvent<RagdollLimb&, Runtime::Collider2D&>;

    /// Lower bound of muscleForce; below it the inertia is set to this absolute value (kg·m²).
    static constexpr float MINIMUM_MUSCLE_FORCE = 0.001F;
    /// Seconds a platform stays ignored after a spawned limb first touches it.
    static constexpr float kJustAppearIgnoreSeconds = 1.0F;
    /// Accumulated stay seconds after which a limb is let through what it is stuck in.
    static constexpr float kStuckSeconds = 1.0F;
    /// Seconds the stuck relief lets the limb through.
    static constexpr float kStuckReliefSeconds = 0.2F;

    // Tuning, set in the fighter's template.
    /// When true the muscle turns the body to muscleRotation every physics step.
    bool isMuscleActive = true;
    /// Target world angle of the body, degrees.
    float muscleRotation = 0.0F;
    /// Stiffness: multiplies the natural rotational inertia.
    float muscleForce = 1.0F;
    /// Limbs whose vertical velocity the locomotion damps while walking (feet).
    bool isActiveGroundDetection = false;
    /// The limb the creature uses as its centre of mass (a later flagged limb wins).
    bool isCenterOfRagdoll = false;
    /// Stay reports count toward the stuck relief only while the limb is sunk deeper than this
    /// into the other collider (metres). A limb resting on a floor sits within Box2D's slop
    /// (0.005 m), so standing never triggers it; a negative value counts every touching stay.
    float stuckPenetration = 0.03F;

    // State.
    /// True while resting on a "Platform", or on a "Border" below the limb.
    bool isGrounded = false;
    /// Spawn pass-through: the first "Platform" touched is ignored for 1 s; cleared by any contact.
    bool justAppear = false;
    /// Contact-stay seconds accumulated toward the stuck relief (over all contacts).
    float timeToStuck = 0.0F;
    /// The body's own rotational inertia about its centre, read at Awake (kg·m²).
    float currentInertia = 0.0F;

    /// Found at Awake on this object.
    Runtime::Ref<Runtime::Rigidbody2D> rigidbody;
    Runtime::Ref<Runtime::Collider2D> collider;
    /// Set by the owning creature.
    Runtime::Ref<RagdollCreature> creature;

    /// Raised on contact begin (after the ground update) and end of this limb's collider.
    CollisionEvent OnRagdollLimbCollisionEnter2D;
    CollisionEvent OnRagdollLimbCollisionExit2D;
    /// Raised when this limb's collider enters or leaves a trigger.
    TriggerEvent OnRagdollLimbTriggerEnter2D;
    TriggerEvent OnRagdollLimbTriggerExit2D;

    /// Tints the limb's sprite (keeps nothing of the old colour, alpha included).
    void SetColor(Runtime::Color color);
    /// Starts the death fade: half alpha, then a 2 s blink; `callback` (may be empty) runs at its end.
    void Dying(std::function<void()> callback);
    /// The body's current rotation, degrees (not wrapped); 0 without a body.
    float GetRigidRotation() const;
    /// Write-only spawn pass-through flag.
    void JustAppear(bool value) { justAppear = value; }
    /// muscleRotation = 0.
    void ResetMuscleRotation() { muscleRotation = 0.0F; }
    /// The limb's sprite renderer, or null.
    Runtime::SpriteRenderer* sprite() const;

    void Awake() override;
    /// Throws (logged by the loop) when the body or the collider is missing.
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Runtime::Collision2D& collision) override;
    void OnCollisionStay2D(const Runtime::Collision2D& collision) override;
    void OnCollisionExit2D(const Runtime::Collision2D& collision) override;
    void OnTriggerEnter2D(Runtime::Collider2D& other) override;
    void OnTriggerExit2D(Runtime::Collider2D& other) override;
};

} // namespace RagdollCreatures
