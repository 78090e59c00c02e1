#pragma once
#include <string>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

class b2Body;
class b2Joint;
class b2World;
struct b2JointDef;

namespace Runtime {

class PhysicsWorld;
class Rigidbody2D;

/// Base of the joints: ties the Rigidbody2D on this object to a connected body (or to the world
/// when none). The Box2D joint is made before the next step after any change of bodies or
/// anchors, and again whenever the joint is re-enabled; motor and limit changes apply at once.
/// The pose this object has relative to the connected body when that body is set (the template
/// pose) is the joint's pose for good: each time the joint is made, this body is first put back
/// at that pose beside the connected body, wherever the two have drifted apart meanwhile. Box2D's body A is the connected body, B this
/// one, so angles and motor speeds are this body's relative to the connected one. Main thread only.
class Joint2D : public Component {
public:
    /// Joints are added with GameObject::AddComponent.
    Joint2D() = default;
    ~Joint2D() override;

    /// The Rigidbody2D on this object (the joint needs one).
    Rigidbody2D* attachedRigidbody() const;
    /// The other body; empty ties to a fixed world point. A destroyed body reads as empty.
    Ref<Rigidbody2D> connectedBody() const { return _connected; }
    /// Sets the other body and takes the template pose from the two transforms now.
    void SetConnectedBody(Rigidbody2D* body);
    /// Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);
    /// Anchor in this object's local units.
    Vector2 anchor() const { return _anchor; }
    void SetAnchor(Vector2 local);
    /// Anchor in the connected object's local units (world units without a connected body).
    /// With autoConfigureConnectedAnchor it is computed from `anchor` when the joint is made.
    Vector2 connectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vector2 anchor);
    /// True: the connected anchor is computed from `anchor` (default).
    bool autoConfigureConnectedAnchor() const { return _autoConfigure; }
    void SetAutoConfigureConnectedAnchor(bool automatic);

    /// Whether the Box2D joint exists now.
    bool created() const { return _native != nullptr; }
    /// The Box2D joint, made now if possible (runtime/physics and benchmarks); may be null.
    b2Joint* native();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// Where the joint goes, taken from the transforms when it is made.
    struct Frame {
        /// Anchors in the Box2D bodies' local frames (A = connected, B = own), metres.
        Vector2 localAnchorA{};
        Vector2 localAnchorB{};
        /// World positions of the two anchors.
        Vector2 worldAnchorA{};
        Vector2 worldAnchorB{};
        /// Angle of B minus angle of A, radians.
        float referenceAngle = 0.0F;
        /// World angle of body A, radians.
        float angleA = 0.0F;
    };
    /// Asks for the joint to be made again (after a body or anchor change).
    void MarkDirty();
    /// Makes the Box2D joint between `connected` (A) and `own` (B); `world` is unlocked.
    /// Null when the settings cannot make a joint.
    virtual b2Joint* CreateNative(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) = 0;
    /// Fills the fields every Box2D joint definition shares.
    void FillCommon(b2JointDef& def, b2Body& connected, b2Body& own) const;
    b2Joint* existing() const { return _native; }
    /// Logs a setup problem once per joint.
    void WarnOnce(const std::string& message);

private:
    friend class PhysicsWorld;
    friend class WorldCallbacks;

    /// Makes the joint if both bodies exist; true when it exists afterwards.
    bool TryCreate();
    /// Puts `own` at the template pose beside `connected` when it is not there.
    void ReturnToTemplatePose(Rigidbody2D& own, const Transform& connected) const;
    void DestroyNative();
    /// Box2D destroyed the joint with one of its bodies.
    void OnNativeLost();
    void OnWorldLost();
    /// The world this joint is listed in (null: none).
    PhysicsWorld* world() const { return _world; }
    /// Lists the joint in `world` instead of its current one (null: in none).
    void SetWorld(PhysicsWorld* world);

    Ref<Rigidbody2D> _connected;
    bool _enableCollision = false;
    bool _autoConfigure = true;
    Vector2 _anchor{};
    Vector2 _connectedAnchor{};
    /// This object's position in the connected object's local units and its rotation relative to
    /// it (degrees), when the connected body was set.
    bool _hasTemplatePose = false;
    Vector2 _templatePosition{};
    float _templateRotation = 0.0F;
    b2Joint* _native = nullptr;
    PhysicsWorld* _world = nullptr;
    bool _warned = false;
};

} // namespace Runtime
