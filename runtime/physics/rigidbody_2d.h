#pragma once
#include <optional>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/vector2.h"
#include "runtime/physics/physics_types.h"

class b2Body;

namespace Runtime {

class Collider2D;
class PhysicsWorld;
class Transform;

/// A Box2D body driven by the physics step; its object's transform follows it after every step,
/// and a transform moved by game code teleports it before the next one. Colliders on this object
/// and on children without their own Rigidbody2D become its fixtures. Units: metres, seconds,
/// kilograms; angles in degrees at this API. Main thread only.
class Rigidbody2D : public Component {
public:
    /// Bodies are added with GameObject::AddComponent; the Box2D body appears at Awake.
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    /// Dynamic by default.
    RigidbodyType2D bodyType() const { return _type; }
    /// Changes the body type; touching contacts end and begin again on the next step.
    void SetBodyType(RigidbodyType2D type);
    /// Shorthand for bodyType() == Kinematic.
    bool isKinematic() const { return _type == RigidbodyType2D::Kinematic; }

    /// Whether the body takes part in the simulation at all (false: no contacts, no motion).
    bool simulated() const { return _simulated; }
    void SetSimulated(bool simulated);

    /// Body origin in world units (the object's position).
    Vector2 position() const;
    /// Teleports body and transform now.
    void SetPosition(Vector2 position);
    /// Body angle in degrees, not wrapped.
    float rotation() const;
    /// Teleports body and transform now.
    void SetRotation(float degrees);

    /// Linear velocity of the origin, m/s.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Velocity of a world point moving with the body, m/s.
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    /// Mass in kg. Unless useAutoMass, this value is the body's mass and the colliders' density
    /// only shapes the centre of mass and inertia.
    float mass() const;
    /// Values ≤ 0 or not finite are logged and clamped to 0.0001 kg.
    void SetMass(float kilograms);
    /// False by default: mass() is the body's mass.
    bool useAutoMass() const { return _useAutoMass; }
    /// True: the mass is the colliders' area × density.
    void SetUseAutoMass(bool automatic);
    /// Rotational inertia about the centre of mass, kg·m².
    float inertia() const;
    /// Overrides the inertia (kept across collider and type changes until ResetInertia);
    /// values ≤ 0 are logged and clamped to 1e-6, non-finite ones ignored.
    void SetInertia(float inertia);
    /// Back to the inertia the colliders give.
    void ResetInertia();
    /// Centre of mass in body-local metres.
    Vector2 centerOfMass() const;
    /// Centre of mass in world units.
    Vector2 worldCenterOfMass() const;

    /// Multiplier of the world's gravity for this body.
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    /// Linear damping, 1/s.
    float drag() const { return _drag; }
    void SetDrag(float drag);
    /// Angular damping, 1/s.
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    /// A body with frozen rotation never turns (infinite inertia).
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    /// Continuous sweeps this body against other dynamic ones (projectiles).
    CollisionDetectionMode2D collisionDetectionMode() const { return _detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    /// StartAwake by default; NeverSleep keeps it simulated at rest.
    RigidbodySleepMode2D sleepMode() const { return _sleepMode; }
    void SetSleepMode(RigidbodySleepMode2D mode);

    /// Whether Box2D simulates it this step (false before it has a body).
    bool IsAwake() const;
    /// The opposite of IsAwake.
    bool IsSleeping() const { return !IsAwake(); }
    /// Wakes it (and lets contacts wake what it touches).
    void WakeUp();
    /// Puts it to sleep until something touches or moves it.
    void Sleep();

    /// Force in newtons over the coming step, or an impulse in N·s, at the centre of mass. Wakes the body.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// As AddForce, applied at a world point (adds torque).
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    /// Torque in N·m (Box2D units), or an angular impulse. Wakes the body.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to `position` during the next step through its velocity (at most 2 m per
    /// step, Box2D's limit), so contacts along the way still happen; a kinematic body gets its
    /// previous velocity back after the step.
    void MovePosition(Vector2 position);
    /// Turns the body to `degrees` (absolute) during the next step: its angular velocity becomes
    /// the wrapped difference over the step and stays so; reaches the angle on a free body
    /// (Box2D turns at most 90° per step).
    void MoveRotation(float degrees);

    /// Colliders currently built on this body.
    const std::vector<Collider2D*>& attachedColliders() const { return _colliders; }
    /// The Box2D body (runtime/physics and benchmarks); null until the object is first active.
    b2Body* native() const { return _body; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;

    /// Creates the body if the object is active; true when a body exists.
    bool EnsureBody();
    void DestroyBody();
    /// Rebuilds colliders of this object's subtree that should be on this body.
    void AdoptColliders();
    /// A collider built its fixtures on this body.
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    /// Recomputes mass and inertia from the fixtures and re-applies the overrides.
    void ApplyMass();
    /// Writes the cached inertia override through the mass data.
    void ApplyInertia();
    void RefreshEnabled();
    /// The world was destroyed under this body: forget the pointers.
    void OnWorldLost();
    /// Recreates the body in the world of the scene the object now belongs to.
    void MoveToOwnScene();

    /// Before a step of `dt` s: teleports the body to a transform that game code moved, then turns
    /// the MovePosition/MoveRotation requests into velocities. True when the object was
    /// re-parented since the last call (its depth, and so the world's write order, changed).
    bool PushState(float dt);
    /// After the step: gives a moved kinematic body its velocity back and writes the pose to the
    /// transform when either changed since our last write.
    void PullState();
    /// After every body has pulled: the transform as it is now is the one physics wrote.
    void MarkSynced();
    /// The world holding the body; null without one.
    PhysicsWorld* world() const { return _world; }
    /// Number of ancestors; parents write their pose before their children.
    int depth() const { return _depth; }
    /// Turns a MovePosition target into the velocity that reaches it in one step of `dt`.
    void PushMovePosition(float dt, bool dynamic);
    /// Turns a MoveRotation target into the angular velocity that reaches it in one step of `dt`.
    void PushMoveRotation(float dt, bool dynamic);

    b2Body* _body = nullptr;
    PhysicsWorld* _world = nullptr;
    // Awake has run and OnDestroy has not: only then may a body exist, so OnDestroy removes it.
    bool _awake = false;
    bool _gone = false;
    std::vector<Collider2D*> _colliders;

    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    CollisionDetectionMode2D _detection = CollisionDetectionMode2D::Discrete;
    RigidbodySleepMode2D _sleepMode = RigidbodySleepMode2D::StartAwake;
    bool _simulated = true;
    bool _useAutoMass = false;
    bool _freezeRotation = false;
    float _mass = 1.0F;
    float _gravityScale = 1.0F;
    float _drag = 0.0F;
    float _angularDrag = 0.05F;
    std::optional<float> _inertiaOverride;
    // Kept from the last ApplyMass so an inertia change costs one SetMassData.
    float _computedInertia = 0.0F;
    float _massValue = 1.0F;
    Vector2 _massCenter{};
    // Velocity set before the body exists.
    Vector2 _pendingVelocity{};
    float _pendingAngularVelocity = 0.0F;

    // Transform sync: the transform version after our last write, and the pose we wrote.
    unsigned _syncedVersion = 0;
    Transform* _syncedParent = nullptr;
    float _writtenX = 0.0F;
    float _writtenY = 0.0F;
    float _writtenAngle = 0.0F;
    int _depth = 0;

    // Requests for the next step.
    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
    bool _restoreVelocity = false;
    bool _restoreAngularVelocity = false;
    Vector2 _movePosition{};
    float _moveRotation = 0.0F;
    Vector2 _savedVelocity{};
    float _savedAngularVelocity = 0.0F;
};

} // namespace Runtime
