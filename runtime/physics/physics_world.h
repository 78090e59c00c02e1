#pragma once
#include <memory>
#include <vector>

#include "runtime/core/ref.h"

#include "runtime/core/vector2.h"
#include "runtime/physics/raycast_hit_2d.h"
#include "runtime/physics/solid_index.h"

class b2World;
class b2Body;
class b2Joint;
struct b2BodyDef;
struct b2JointDef;

namespace Runtime {

class Scene;
class Rigidbody2D;
class Collider2D;
class Joint2D;
class WorldCallbacks;

/// The Box2D world of one scene (Scene::physics()). Step runs: teleports of transforms moved by
/// game code, move requests, pending joints, the Box2D step, body poses written to transforms,
/// stay contacts gathered. DeliverContacts then hands every contact and trigger event of the step
/// to the components — never from inside Box2D's callbacks, where the world is locked. The step
/// allocates nothing once its buffers have grown. Main thread only.
class PhysicsWorld {
public:
    /// Box2D velocity solver iterations per step.
    static constexpr int kVelocityIterations = 8;
    /// Box2D position solver iterations per step.
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The scene that owns this world.
    Scene& scene() const { return *_scene; }

    /// m/s²; new worlds start with defaultGravity().
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    /// Gravity of worlds made from now on; (0, −9.81) at start.
    static Vector2 defaultGravity();
    static void SetDefaultGravity(Vector2 gravity);

    /// One physics step of `dt` seconds (the engine's fixed step). Ignored when dt ≤ 0 or not finite.
    void Step(float dt);
    /// Calls OnCollision*/OnTrigger* for the events collected since the last delivery.
    void DeliverContacts();

    /// Appends to `results` every collider overlapping the circle whose object's layer is in
    /// `layerMask` (triggers included, each collider once); returns how many were added.
    int OverlapCircle(Vector2 point, float radius, int layerMask, std::vector<Collider2D*>& results) const;
    /// The nearest solid collider on `layerMask` that the segment enters (see Physics2D::Linecast);
    /// the segment must have a length.
    RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask);
    /// Stops (or restores) contacts between two colliders; a touching pair ends on the next step.
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);
    /// Ignores the pair now and restores it before the first step once `seconds` of game time
    /// have passed (a collider destroyed meanwhile makes the restore a no-op). Pending restores
    /// are kept in a reused list: a frame allocates nothing for them.
    void IgnoreCollisionFor(Collider2D& a, Collider2D& b, double seconds);
    /// Whether IgnoreCollision is in force for the pair.
    bool IsIgnoring(const Collider2D& a, const Collider2D& b) const;

    /// Box2D bodies (rigidbodies, static colliders' bodies and the joint anchor body).
    int bodyCount() const;
    /// Box2D contacts, touching or merely overlapping bounds.
    int contactCount() const;
    /// The Box2D world (runtime/physics and benchmarks).
    b2World& native() { return *_world; }

    /// Told right before and after each Box2D step, once our bodies are pushed and before they
    /// are pulled back (a benchmark recording what the runtime hands Box2D, an inspector timing it).
    class StepObserver {
    public:
        virtual ~StepObserver() = default;
        virtual void BeforeNativeStep(b2World& world) = 0;
        virtual void AfterNativeStep(b2World& world) = 0;
        /// Between steps: a pair of colliders is ignored from now on, or no longer (IgnoreCollision).
        virtual void OnIgnoreCollision(const Collider2D& /*a*/, const Collider2D& /*b*/, bool /*ignore*/) {}
    };
    /// One observer at a time (null for none); not owned, and must outlive its registration.
    void SetStepObserver(StepObserver* observer) { _observer = observer; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class WorldCallbacks;

    bool locked() const;
    b2Body* CreateBody(const b2BodyDef& def);
    void DestroyBody(b2Body* body);
    /// A static body at the origin for joints without a connected body.
    b2Body* Ground();

    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Joint2D& joint);
    void Remove(Joint2D& joint);
    /// The joint is made before the next step.
    void QueueJoint(Joint2D& joint);
    /// Forgets a collider for good (ignore pairs, contact counts).
    void Forget(const Collider2D& collider);
    /// A collider's fixtures or filter changed (line casts list them again).
    void InvalidateSolids() { _solids.Invalidate(); }

    /// Refilters after a layer change, then pushes bodies, colliders and pending joints to Box2D.
    void BeforeStep(float dt);
    void PushBodies(float dt);
    void SyncColliders();
    void CreatePendingJoints();
    /// Pulls every body's pose back, parents first.
    void AfterStep();
    void SortBodies();
    /// Restores the pairs whose IgnoreCollisionFor time is up.
    void RestoreDueIgnores();
    void MoveStrangers();

    Scene* _scene;
    std::unique_ptr<WorldCallbacks> _callbacks;
    std::unique_ptr<b2World> _world;
    b2Body* _ground = nullptr;
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    std::vector<Joint2D*> _joints;
    std::vector<Joint2D*> _pendingJoints;
    std::vector<Joint2D*> _pendingScratch;
    std::vector<Collider2D*> _rebuildScratch;
    SolidIndex _solids;
    struct TimedIgnore {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        double due; // game clock
    };
    std::vector<TimedIgnore> _timedIgnores;
    StepObserver* _observer = nullptr;
    unsigned _layerVersion = 0;
    bool _orderDirty = false;
    bool _strangers = false;
};

} // namespace Runtime
