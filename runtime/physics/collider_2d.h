#pragma once
#include <cstdint>
#include <vector>

#include "runtime/core/bounds.h"
#include "runtime/core/component.h"
#include "runtime/core/vector2.h"
#include "runtime/physics/contact_point_2d.h"
#include "runtime/physics/physics_layers.h"

class b2Body;
class b2Contact;
class b2Fixture;
struct b2Filter;

namespace Runtime {

class PhysicsWorld;
class Rigidbody2D;
class ShapeSink;
class Transform;

/// A collision shape. It becomes fixtures of the Rigidbody2D on its object or nearest parent, or
/// of its own static body when there is none. The object's layer picks its row of the collision
/// matrix. Shapes follow the transform's scale. Degenerate sizes are logged and clamped or
/// skipped. Main thread only.
class Collider2D : public Component {
public:
    /// Gives the collider its id for ignore pairs.
    Collider2D();
    ~Collider2D() override;

    /// Shape centre in the object's local units.
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    /// A trigger (Box2D sensor) reports enter/exit and never pushes. Changing it ends current contacts.
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    /// Coulomb friction, mixed with the other's as sqrt(a·b).
    float friction() const { return _friction; }
    void SetFriction(float friction);
    /// Restitution 0 to 1; the larger of the two applies.
    float bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);
    /// kg/m²; shapes the centre of mass and inertia (and the mass under useAutoMass).
    float density() const { return _density; }
    void SetDensity(float density);

    /// Colliders sharing a group (not 0) never touch each other, triggers included: the parts of one
    /// fighter. One filter test in Box2D instead of an ignore pair for each two of them; a group
    /// comes from Physics2D::NewCollisionGroup. 0 (the default) is no group.
    int collisionGroup() const { return _collisionGroup; }
    void SetCollisionGroup(int group);

    /// The body this collider is built on, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return _attached; }
    /// Tight world bounds of the built shapes; a zero box at the object's position when none.
    Bounds bounds() const;
    /// Whether any of our shapes touches any of `other`'s now (as of the last step).
    bool IsTouching(const Collider2D& other) const;
    /// Whether we touch a collider on one of the layers in `layerMask`.
    bool IsTouchingLayers(int layerMask = PhysicsLayers::kAllLayers) const;
    /// Appends the touching points of our shapes (receiver = this); returns how many were added.
    int GetContacts(std::vector<ContactPoint2D>& out) const;
    /// Box2D fixtures built for this collider (0 when disabled or degenerate).
    int shapeCount() const { return static_cast<int>(_fixtures.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// Rebuilds the fixtures after a shape property changed (no-op while disabled).
    void Rebuild();
    /// Adds the shapes in the object's local units (offset included).
    virtual void BuildShapes(ShapeSink& sink) const = 0;
    /// Logs a degenerate-shape warning once per collider.
    void WarnOnce(const std::string& message) const;

private:
    /// Runs `action` on every Box2D contact of this collider's own fixtures.
    template <class F>
    void ForEachOwnContact(F&& action);
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class ShapeSink;
    friend class SolidIndex;
    friend class WorldCallbacks;

    /// Where the shapes go: the pose of the body frame relative to this object.
    struct Frame {
        Vector2 position{};
        float angle = 0.0F;
        Vector2 scale{1.0F, 1.0F};
        bool sameObject = true;
    };
    Frame ComputeFrame(const Transform& bodyTransform) const;
    Rigidbody2D* FindRigidbody() const;
    void DestroyFixtures();
    /// The world is going away: forget every Box2D pointer.
    void OnWorldLost();
    /// Box2D destroyed one of our fixtures with its body.
    void OnFixtureLost(const b2Fixture& fixture);
    void ApplyFilter();
    /// Pre-step check: refilters after a layer change, moves an own static body after a
    /// teleport; true when the shapes must be rebuilt (scale, pose on the body or body changed).
    bool SyncBeforeStep();
    /// After a step: the transform as it is now is the one physics wrote.
    void MarkSynced();
    /// Makes Box2D run the contact filter again for our fixtures' contacts on the next step.
    void Refilter();
    /// The Box2D filter for our fixtures on `layer`.
    b2Filter Filter(int layer) const;
    /// Whether the shapes are built in a world now.
    bool built() const { return _world != nullptr; }

    Vector2 _offset{};
    bool _isTrigger = false;
    float _friction = 0.4F;
    float _bounciness = 0.0F;
    float _density = 1.0F;

    Rigidbody2D* _attached = nullptr;
    b2Body* _ownBody = nullptr;
    PhysicsWorld* _world = nullptr;
    std::vector<b2Fixture*> _fixtures;
    Frame _frame;
    std::uint32_t _id;
    unsigned _syncedVersion = 0;
    int _appliedLayer = -1;
    int _collisionGroup = 0;
    bool _multiFixture = false;
    bool _building = false;
    // Whether its receivers take stays, as WorldCallbacks last asked at that step (0: never).
    std::uint32_t _staysAskedAt = 0;
    bool _takesStays = false;
    mutable bool _warned = false;
};

} // namespace Runtime
