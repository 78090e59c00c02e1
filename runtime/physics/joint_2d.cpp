/*
 * Decides when a joint component has a Box2D joint and computes the anchors it is made with.
 * Setters and OnEnable create nothing themselves: they queue the component in the scene's physics
 * world, and TryCreate makes the joint once its bodies are available. TryCreate reads both
 * transforms into a Frame and hands it to the subclass's CreateNative. A change to a setting goes
 * through MarkDirty, which drops the old joint first so that the next one reads the new values.
 * SetWorld keeps the component registered with one world at a time.
 */
#include "runtime/physics/joint_2d.h"

#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/math_util.h"
#include "runtime/core/scene.h"
#include "runtime/physics/box2d_convert.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody_2d.h"

namespace Runtime {
namespace {

/// A world point in a body's local frame, read from its transform (the body's pose may lag a
/// teleport that the next step applies).
Vector2 BodyLocal(const Transform& t, Vector2 world) { return Vector2::Rotate(world - t.position(), -t.rotation() * Mathf::Deg2Rad); }

} // namespace

Joint2D::~Joint2D() = default;

void Joint2D::WarnOnce(const std::string& message) {
    if (!_warned) {
        _warned = true;
        Log::Warning("Joint on '" + gameObject().name() + "' " + message + ".");
    }
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

// Records this object's pose in the other body's space at the moment of the call, and TryCreate
// later returns it there. Place the object before connecting it. A null body ties the joint to the
// world and records no pose.
void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    _connected = body;
    _hasTemplatePose = body != nullptr;
    if (body != nullptr) {
        const Transform& other = body->transform();
        _templatePosition = other.InverseTransformPoint(transform().position());
        _templateRotation = transform().rotation() - other.rotation();
    }
    MarkDirty();
}

void Joint2D::ReturnToTemplatePose(Rigidbody2D& own, const Transform& connected) const {
    // Within these the body is where the template put it (solver slack), and stays untouched.
    constexpr float kPositionSlack = 0.01F;
    constexpr float kRotationSlack = 0.5F;
    const Vector2 at = connected.TransformPoint(_templatePosition);
    const Transform& t = own.transform();
    // Turns are not wrapped (a spin winds them up): only the turn short of a whole one counts.
    const float turn = Mathf::WrapAngle(connected.rotation() + _templateRotation - t.rotation());
    if (!IsFinite(at) || !std::isfinite(turn)) {
        return;
    }
    if (Vector2::Distance(t.position(), at) > kPositionSlack) {
        own.SetPosition(at);
    }
    if (std::abs(turn) > kRotationSlack) {
        // The turn is added to the current angle to keep its windings: at 725° with a target of
        // 10°, the difference of -715° wraps to 5° and the body goes to 730°.
        own.SetRotation(t.rotation() + turn);
    }
}

void Joint2D::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    MarkDirty();
}

void Joint2D::SetAnchor(Vector2 local) {
    if (!IsFinite(local)) {
        Log::Warning("Joint anchor on '" + gameObject().name() + "' is not finite; ignored.");
        return;
    }
    _anchor = local;
    MarkDirty();
}

void Joint2D::SetConnectedAnchor(Vector2 anchor) {
    if (!IsFinite(anchor)) {
        Log::Warning("Joint connected anchor on '" + gameObject().name() + "' is not finite; ignored.");
        return;
    }
    _connectedAnchor = anchor;
    // An explicit anchor has to switch this off, or TryCreate would overwrite it.
    _autoConfigure = false;
    MarkDirty();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    _autoConfigure = automatic;
    MarkDirty();
}

// Tries to make the joint at once without waiting for the queue; the result is still null when
// TryCreate cannot make it yet.
b2Joint* Joint2D::native() {
    if (_native == nullptr) {
        TryCreate();
    }
    return _native;
}

void Joint2D::MarkDirty() {
    DestroyNative();
    // WarnOnce is silent after its first message, so a changed setting gets a fresh chance to
    // report a problem.
    _warned = false;
    if (isActiveAndEnabled()) {
        gameObject().scene().physics().QueueJoint(*this);
    }
}

// The connected body is A and this one is B. Reference angle, hinge angle and limits are measured
// as B relative to A, so swapping the two would flip their signs.
void Joint2D::FillCommon(b2JointDef& def, b2Body& connected, b2Body& own) const {
    def.bodyA = &connected;
    def.bodyB = &own;
    def.collideConnected = _enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
}

// Can be called repeatedly: an existing joint counts as success, and a false result leaves
// `_native` null for a later try.
bool Joint2D::TryCreate() {
    if (_native != nullptr) {
        return true;
    }
    if (!Exists() || !isActiveAndEnabled()) {
        return false;
    }
    Rigidbody2D* own = attachedRigidbody();
    if (own == nullptr || !own->EnsureBody()) {
        WarnOnce("needs an active Rigidbody2D on its object; waiting");
        return false;
    }
    Rigidbody2D* other = _connected.get();
    if (other != nullptr && !other->EnsureBody()) {
        return false; // The connected object is inactive: wait for it.
    }
    PhysicsWorld* world = own->world();
    // Box2D cannot create joints during a step. No warning is given, since a later try can
    // succeed.
    if (world->locked()) {
        return false;
    }
    if (other != nullptr && other->world() != world) {
        WarnOnce("connects bodies of different scenes; not made");
        return false;
    }
    // With no connected body, the world's ground body takes the place of body A.
    b2Body* a = other != nullptr ? other->native() : world->Ground();
    b2Body* b = own->native();
    if (a == b) {
        WarnOnce("is connected to its own body; not made");
        return false;
    }
    // Has to come before the anchors and reference angle are read, since they must describe the
    // restored pose.
    if (other != nullptr && _hasTemplatePose) {
        ReturnToTemplatePose(*own, other->transform());
    }
    const Transform& ownT = own->transform();
    Frame f;
    // Box2D bodies have no scale, so it is multiplied into the anchor: (0.5, 0) at scale (2, 1)
    // becomes (1, 0).
    f.localAnchorB = Vector2::Scale(_anchor, ownT.lossyScale());
    f.worldAnchorB = ownT.TransformPoint(_anchor);
    if (other != nullptr) {
        const Transform& otherT = other->transform();
        if (_autoConfigure) {
            // The anchor is kept in two forms: `_connectedAnchor` in the other object's scaled
            // units, `localAnchorA` in unscaled body units. For an unrotated object at the origin
            // with scale 2, a world anchor of (4, 0) gives (2, 0) and (4, 0).
            _connectedAnchor = otherT.InverseTransformPoint(f.worldAnchorB);
            f.localAnchorA = BodyLocal(otherT, f.worldAnchorB);
            f.worldAnchorA = f.worldAnchorB;
        } else {
            f.localAnchorA = Vector2::Scale(_connectedAnchor, otherT.lossyScale());
            f.worldAnchorA = otherT.TransformPoint(_connectedAnchor);
        }
        f.angleA = otherT.rotation() * Mathf::Deg2Rad;
    } else {
        // The world anchor body sits at the origin, unrotated.
        if (_autoConfigure) {
            _connectedAnchor = f.worldAnchorB;
        }
        f.localAnchorA = _connectedAnchor;
        f.worldAnchorA = _connectedAnchor;
    }
    // The present relative angle becomes the joint's zero: 70° against a connected body at 30°
    // gives 40°, held in radians.
    f.referenceAngle = ownT.rotation() * Mathf::Deg2Rad - f.angleA;
    if (!IsFinite(f.localAnchorA) || !IsFinite(f.localAnchorB) || !IsFinite(f.referenceAngle)) {
        WarnOnce("has a non-finite anchor or pose; not made");
        return false;
    }
    _native = CreateNative(world->native(), *a, *b, f);
    // DestroyNative needs `_world`, so it is set as soon as there is a joint to destroy.
    if (_native != nullptr) {
        SetWorld(world);
    }
    return _native != nullptr;
}

void Joint2D::DestroyNative() {
    if (_native == nullptr) {
        return;
    }
    if (_world == nullptr || _world->locked()) {
        return;
    }
    _world->native().DestroyJoint(_native);
    // `_world` is kept, so the component stays registered there while it waits to be made again.
    _native = nullptr;
}

// Box2D destroys a body's joints along with it, so the pointer is only forgotten here and must not
// go to DestroyJoint.
void Joint2D::OnNativeLost() {
    _native = nullptr;
    // A destroyed connected body leaves the joint tied to the world where it was.
    if (Exists() && isActiveAndEnabled()) {
        gameObject().scene().physics().QueueJoint(*this);
    }
}

void Joint2D::SetWorld(PhysicsWorld* world) {
    if (world == _world) {
        return;
    }
    if (_world != nullptr) {
        _world->Remove(*this);
    }
    _world = world;
    if (world != nullptr) {
        world->Add(*this);
    }
}

// Cleared directly, because SetWorld would call Remove on the world that is going away.
void Joint2D::OnWorldLost() {
    _native = nullptr;
    _world = nullptr;
}

void Joint2D::OnEnable() { gameObject().scene().physics().QueueJoint(*this); }

void Joint2D::OnDisable() { DestroyNative(); }

void Joint2D::OnDestroy() {
    // Must run before SetWorld(nullptr), as destroying the joint needs `_world`.
    DestroyNative();
    SetWorld(nullptr);
    // Queued in the scene's world even before it was made.
    if (PhysicsWorld* world = gameObject().scene().physicsIfCreated()) {
        world->Remove(*this);
    }
}

} // namespace Runtime
