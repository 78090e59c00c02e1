/*
 * Keeps a Box2D body and a scene transform in agreement and passes the component's settings on to
 * the body. Settings live in fields, so they can change while no body exists; EnsureBody copies
 * them into a new body, and DestroyBody removes it and lets enabled colliders rebuild. Around a
 * physics step, PushState teleports the body if the transform changed and turns move requests into
 * velocities, PullState writes the resulting pose back, and MarkSynced then records the
 * transform's version. ApplyMass has to run after calls that make Box2D recompute mass, because
 * they discard the values set here.
 */
#include "runtime/physics/rigidbody_2d.h"

#include <cmath>
#include <limits>

#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/math_util.h"
#include "runtime/core/scene.h"
#include "runtime/physics/box2d_convert.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/physics_world.h"

namespace Runtime {
namespace {

constexpr float kMinMass = 1e-4F;
constexpr float kMinInertia = 1e-6F;

b2BodyType BodyTypeOf(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

/// b2MassData::I is about the body origin. Box2D subtracts m·|c|² again and asserts the rest is
/// positive, so nudge the sum up until float rounding agrees.
float OriginInertia(float aboutCentre, float mass, const b2Vec2& center) {
    // Zero tells Box2D that torques do not turn the body. The negated test sends NaN here too.
    if (!(aboutCentre > 0.0F)) {
        return 0.0F;
    }
    // Box2D gives a dynamic body without mass 1 kg, so the sum has to use the same.
    const float m = mass > 0.0F ? mass : 1.0F;
    // Mass 2, centre (3, 0) and inertia 0.5 give 0.5 + 18 = 18.5, from which Box2D gets 0.5 back.
    // With 1e-6 on top of 100 the sum rounds to 100 and the difference is 0, so the loop steps to
    // the next float, about 100.0000076.
    float origin = aboutCentre + m * b2Dot(center, center);
    while (!(origin - m * b2Dot(center, center) > 0.0F)) {
        origin = std::nextafter(origin, std::numeric_limits<float>::infinity());
    }
    return origin;
}

bool Finite(Vector2 v, const char* what, const GameObject& owner) {
    if (IsFinite(v)) {
        return true;
    }
    Log::Warning(std::string("Rigidbody2D.") + what + " on '" + owner.name() + "' got a non-finite value; ignored.");
    return false;
}

bool Finite(float v, const char* what, const GameObject& owner) { return Finite(Vector2{v, 0.0F}, what, owner); }

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) {
        ++depth;
    }
    return depth;
}

constexpr float kTwoPi = 2.0F * Mathf::PI;

} // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Awake() {
    _awake = true;
    EnsureBody();
}

void Rigidbody2D::OnEnable() {
    EnsureBody();
    RefreshEnabled();
}

void Rigidbody2D::OnDisable() { RefreshEnabled(); }

void Rigidbody2D::OnDestroy() {
    DestroyBody();
    _gone = true;
    _awake = false;
}

// Returns true if a body exists on exit, so repeated calls make just one. It refuses before Awake,
// after OnDestroy, on an inactive object and while the world is locked, since Box2D cannot create
// bodies during a step.
bool Rigidbody2D::EnsureBody() {
    if (_body != nullptr) {
        return true;
    }
    if (!_awake || _gone || !gameObject().activeInHierarchy()) {
        return false;
    }
    PhysicsWorld& world = gameObject().scene().physics();
    if (world.locked()) {
        Log::Error("A Rigidbody2D was created while the physics world was stepping; it waits for the next change.");
        return false;
    }
    const Transform& t = transform();
    const Vector2 p = t.position();
    const float angle = t.rotation();
    b2BodyDef def;
    def.type = BodyTypeOf(_type);
    def.position = IsFinite(p) ? Runtime::ToB2(p) : b2Vec2(0.0F, 0.0F);
    def.angle = IsFinite(angle) ? angle * Mathf::Deg2Rad : 0.0F;
    def.linearVelocity = Runtime::ToB2(_pendingVelocity);
    def.angularVelocity = _pendingAngularVelocity * Mathf::Deg2Rad;
    def.linearDamping = _drag;
    def.angularDamping = _angularDrag;
    def.gravityScale = _gravityScale;
    def.fixedRotation = _freezeRotation;
    def.bullet = _detection == CollisionDetectionMode2D::Continuous;
    def.allowSleep = _sleepMode != RigidbodySleepMode2D::NeverSleep;
    def.awake = _sleepMode != RigidbodySleepMode2D::StartAsleep;
    def.enabled = _simulated && enabled();
    _body = world.CreateBody(def);
    _world = &world;
    _writtenX = def.position.x;
    _writtenY = def.position.y;
    _writtenAngle = def.angle;
    _syncedVersion = t.version();
    _syncedParent = t.parent();
    _depth = Depth(t);
    world.Add(*this);
    AdoptColliders();
    // Comes after the colliders are adopted, so their shapes count; it also gives a dynamic body
    // without shapes its set mass.
    ApplyMass();
    return true;
}

void Rigidbody2D::AdoptColliders() {
    for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>()) {
        if (c->_attached != this && !c->_building && c->isActiveAndEnabled() && c->FindRigidbody() == this) {
            c->Rebuild();
        }
    }
}

void Rigidbody2D::Attach(Collider2D& collider) { _colliders.push_back(&collider); }

void Rigidbody2D::Detach(Collider2D& collider) { std::erase(_colliders, &collider); }

// Runs before the Box2D step. The teleport comes first so that a move request is measured from the
// new pose. Returns true if the parent changed: _depth is then new, and a parents-first order
// built on the old one is out of date.
bool Rigidbody2D::PushState(float dt) {
    bool reparented = false;
    const Transform& t = transform();
    // Moved by game code since our last write (or an ancestor was): teleport.
    if (t.version() != _syncedVersion) {
        if (t.parent() != _syncedParent) {
            _syncedParent = t.parent();
            _depth = Depth(t);
            reparented = true;
        }
        const Vector2 p = t.position();
        const float degrees = t.rotation();
        if (IsFinite(p) && IsFinite(degrees)) {
            _body->SetTransform(Runtime::ToB2(p), degrees * Mathf::Deg2Rad);
            if (_body->GetType() != b2_staticBody) {
                _body->SetAwake(true);
            }
            // Read back from Box2D, because PullState compares these for exact equality.
            _writtenX = _body->GetPosition().x;
            _writtenY = _body->GetPosition().y;
            _writtenAngle = _body->GetAngle();
        }
        // Set even when the pose was not finite: the body then keeps its old pose, and the bad one
        // is not tried again each step.
        _syncedVersion = t.version();
    }
    if (_body->GetType() == b2_staticBody) {
        _hasMovePosition = _hasMoveRotation = false;
        return reparented;
    }
    const bool dynamic = _body->GetType() == b2_dynamicBody;
    if (_hasMovePosition) {
        PushMovePosition(dt, dynamic);
    }
    if (_hasMoveRotation) {
        PushMoveRotation(dt, dynamic);
    }
    return reparented;
}

// Moves by velocity instead of teleporting, so Box2D can handle contacts on the way. dt must be
// above 0, which PhysicsWorld::Step ensures.
void Rigidbody2D::PushMovePosition(float dt, bool dynamic) {
    _hasMovePosition = false;
    b2Vec2 v = (1.0F / dt) * (Runtime::ToB2(_movePosition) - _body->GetPosition());
    // Box2D adds gravity first and then divides by 1 + dt · damping, so the inverse multiplies
    // first and subtracts gravity after. With dt 0.02, a 0.1 m rise needs 5 m/s; damping 0.5 and
    // gravity −9.81 make that 5.05 + 0.1962 = 5.2462.
    if (dynamic) {
        // Undo what the step's integration adds (gravity) and takes (damping).
        v = (1.0F + dt * _body->GetLinearDamping()) * v - (dt * _body->GetGravityScale()) * _body->GetWorld()->GetGravity();
    } else if (!_restoreVelocity) {
        // A kinematic body gets its own velocity back in PullState; a dynamic one keeps the
        // move's. The flag stops a second push before a pull from saving a move velocity as the
        // original.
        _savedVelocity = FromB2(_body->GetLinearVelocity());
        _restoreVelocity = true;
    }
    _body->SetLinearVelocity(v);
    _body->SetAwake(true);
}

void Rigidbody2D::PushMoveRotation(float dt, bool dynamic) {
    _hasMoveRotation = false;
    // GetAngle is not wrapped: take the short way round.
    float w = Mathf::WrapAngle(_moveRotation * Mathf::Deg2Rad - _body->GetAngle(), kTwoPi) / dt;
    // From 350° to 10° the wrapped turn is +20°, not −340°, which over 0.02 s is 1000°/s. Only
    // damping needs undoing, as gravity adds no spin.
    if (dynamic) {
        w *= 1.0F + dt * _body->GetAngularDamping();
    } else if (!_restoreAngularVelocity) {
        _savedAngularVelocity = _body->GetAngularVelocity();
        _restoreAngularVelocity = true;
    }
    _body->SetAngularVelocity(w);
    _body->SetAwake(true);
}

// Runs after the step. Velocities replaced for a kinematic move are put back before the static
// check can return, so the replacement lasts one step.
void Rigidbody2D::PullState() {
    if (_restoreVelocity) {
        _body->SetLinearVelocity(Runtime::ToB2(_savedVelocity));
        _restoreVelocity = false;
    }
    if (_restoreAngularVelocity) {
        _body->SetAngularVelocity(_savedAngularVelocity);
        _restoreAngularVelocity = false;
    }
    if (_body->GetType() == b2_staticBody) {
        return;
    }
    const b2Vec2& p = _body->GetPosition();
    const float angle = _body->GetAngle();
    Transform& t = transform();
    const bool stayed = p.x == _writtenX && p.y == _writtenY && angle == _writtenAngle;
    if (stayed && _body->GetType() == b2_kinematicBody && t.version() != _syncedVersion) {
        // A kinematic body the step did not move rides on its parent (a held item): the
        // transform leads, as it does before a step.
        _body->SetTransform(Runtime::ToB2(t.position()), t.rotation() * Mathf::Deg2Rad);
        _writtenX = _body->GetPosition().x;
        _writtenY = _body->GetPosition().y;
        _writtenAngle = _body->GetAngle();
        return;
    }
    // The version can differ without the body moving, for example when a parent was pulled first
    // and carried this transform along. The body's world pose is then written again, so a dynamic
    // child does not follow its parent.
    if (!stayed || t.version() != _syncedVersion) {
        t.SetPositionAndRotation(FromB2(p), angle * Mathf::Rad2Deg);
        _writtenX = p.x;
        _writtenY = p.y;
        _writtenAngle = angle;
    }
}

// PullState leaves _syncedVersion alone, so this has to follow it, or the next PushState would
// take the pose just written for a teleport by game code.
void Rigidbody2D::MarkSynced() { _syncedVersion = transform().version(); }

void Rigidbody2D::DestroyBody() {
    if (_body == nullptr) {
        return;
    }
    if (_world->locked()) {
        Log::Error("A Rigidbody2D was removed while the physics world was stepping; removal skipped.");
        return;
    }
    // The colliders' fixtures go with the body; enabled ones then rebuild on whatever body is left
    // (a parent's, this one in another world, or their own static one).
    const std::vector<Collider2D*> colliders = _colliders;
    // While _gone is set, ApplyMass returns early, so dropping fixtures cannot recompute the mass
    // of a body about to go. The old value is restored because MoveToOwnScene makes a new body
    // next.
    const bool wasGone = _gone;
    _gone = true;
    for (Collider2D* c : colliders) {
        c->DestroyFixtures();
    }
    _gone = wasGone;
    _world->Remove(*this);
    _world->DestroyBody(_body);
    _body = nullptr;
    _world = nullptr;
    _colliders.clear();
    // Uses the copy, as _colliders is empty by now. It runs last so that a rebuild no longer finds
    // the old body.
    for (Collider2D* c : colliders) {
        if (c->isActiveAndEnabled()) {
            c->Rebuild();
        }
    }
}

// The current velocities live in the Box2D body, so they are saved before it goes, and EnsureBody
// starts the new body with them.
void Rigidbody2D::MoveToOwnScene() {
    if (_body == nullptr) {
        return;
    }
    _pendingVelocity = velocity();
    _pendingAngularVelocity = angularVelocity();
    DestroyBody();
    EnsureBody();
}

// Only drops pointers, with no call into Box2D, unlike DestroyBody. The getters then fall back on
// the transform and the stored values.
void Rigidbody2D::OnWorldLost() {
    _body = nullptr;
    _world = nullptr;
    _colliders.clear();
}

void Rigidbody2D::RefreshEnabled() {
    if (_body != nullptr && !_world->locked()) {
        _body->SetEnabled(_simulated && isActiveAndEnabled());
    }
}

void Rigidbody2D::ApplyMass() {
    if (_body == nullptr || _gone || _world->locked()) {
        return;
    }
    if (_body->GetType() != b2_dynamicBody) {
        _computedInertia = 0.0F;
        return;
    }
    _body->ResetMassData();
    b2MassData md;
    _body->GetMassData(&md);
    // GetMassData gives inertia about the body origin; taking off m·|c|² moves it to the centre of
    // mass. Rounding can leave a tiny negative, hence the floor of 0.
    float aboutCentre = std::max(0.0F, md.I - md.mass * b2Dot(md.center, md.center));
    if (!_useAutoMass) {
        // Our mass is the body's; the shapes only say how it is spread.
        if (md.mass > 0.0F) {
            // Shapes of 4 kg with inertia 2, on a body set to 10 kg, give 2 · 10 / 4 = 5.
            aboutCentre *= _mass / md.mass;
        }
        md.mass = _mass;
    }
    // Kept without the override, so ResetInertia can return to it. An override is used as it is
    // and does not scale with mass.
    _computedInertia = aboutCentre;
    _massValue = md.mass;
    _massCenter = FromB2(md.center);
    md.I = OriginInertia(_inertiaOverride.value_or(_computedInertia), md.mass, md.center);
    _body->SetMassData(&md);
}

void Rigidbody2D::ApplyInertia() {
    if (_body == nullptr || _gone || _world->locked() || _body->GetType() != b2_dynamicBody) {
        return;
    }
    b2MassData md;
    md.mass = _massValue;
    md.center = Runtime::ToB2(_massCenter);
    md.I = OriginInertia(_inertiaOverride.value_or(_computedInertia), md.mass, md.center);
    _body->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == _type) {
        return;
    }
    _type = type;
    if (_body != nullptr && !_world->locked()) {
        _body->SetType(BodyTypeOf(type));
        // SetType makes Box2D recompute mass from the shapes, which loses a set mass or inertia.
        // SetFixedRotation does the same.
        ApplyMass();
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    _simulated = simulated;
    RefreshEnabled();
}

// Reads the body, so after game code moves the transform this still gives the old pose until
// PushState teleports the body.
Vector2 Rigidbody2D::position() const { return _body != nullptr ? FromB2(_body->GetPosition()) : transform().position(); }

void Rigidbody2D::SetPosition(Vector2 position) {
    if (!Finite(position, "position", gameObject())) {
        return;
    }
    transform().SetPosition(position);
    if (_body != nullptr && !_world->locked()) {
        _body->SetTransform(Runtime::ToB2(position), _body->GetAngle());
        _body->SetAwake(true);
        _writtenX = position.x;
        _writtenY = position.y;
        _syncedVersion = transform().version();
    }
}

float Rigidbody2D::rotation() const { return _body != nullptr ? _body->GetAngle() * Mathf::Rad2Deg : transform().rotation(); }

void Rigidbody2D::SetRotation(float degrees) {
    if (!Finite(degrees, "rotation", gameObject())) {
        return;
    }
    transform().SetRotation(degrees);
    if (_body != nullptr && !_world->locked()) {
        _body->SetTransform(_body->GetPosition(), degrees * Mathf::Deg2Rad);
        _body->SetAwake(true);
        _writtenAngle = _body->GetAngle();
        _syncedVersion = transform().version();
    }
}

Vector2 Rigidbody2D::velocity() const { return _body != nullptr ? FromB2(_body->GetLinearVelocity()) : _pendingVelocity; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!Finite(velocity, "velocity", gameObject())) {
        return;
    }
    // Remembered so that a velocity set before the body exists is there when EnsureBody makes it.
    _pendingVelocity = velocity;
    if (_body != nullptr) {
        _body->SetLinearVelocity(Runtime::ToB2(velocity));
    }
}

float Rigidbody2D::angularVelocity() const {
    return _body != nullptr ? _body->GetAngularVelocity() * Mathf::Rad2Deg : _pendingAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Finite(degreesPerSecond, "angularVelocity", gameObject())) {
        return;
    }
    _pendingAngularVelocity = degreesPerSecond;
    if (_body != nullptr) {
        _body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    }
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    if (_body == nullptr || !IsFinite(worldPoint)) {
        return {};
    }
    return FromB2(_body->GetLinearVelocityFromWorldPoint(Runtime::ToB2(worldPoint)));
}

float Rigidbody2D::mass() const {
    if (_useAutoMass && _body != nullptr && _body->GetType() == b2_dynamicBody) {
        return _body->GetMass();
    }
    return _mass;
}

void Rigidbody2D::SetMass(float kilograms) {
    if (!std::isfinite(kilograms) || kilograms < kMinMass) {
        Log::Warning("Rigidbody2D.mass on '" + gameObject().name() + "' must be at least 0.0001 kg (got " +
                     std::to_string(kilograms) + "); clamped.");
        kilograms = kMinMass;
    }
    _mass = kilograms;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
    _useAutoMass = automatic;
    ApplyMass();
}

float Rigidbody2D::inertia() const {
    if (_freezeRotation || (_body != nullptr && _body->GetType() != b2_dynamicBody)) {
        return 0.0F;
    }
    return _inertiaOverride.value_or(_computedInertia);
}

void Rigidbody2D::SetInertia(float inertia) {
    if (!std::isfinite(inertia)) {
        Log::Warning("Rigidbody2D.inertia on '" + gameObject().name() + "' is not finite; ignored.");
        return;
    }
    if (inertia < kMinInertia) {
        Log::Warning("Rigidbody2D.inertia on '" + gameObject().name() + "' must be positive (got " + std::to_string(inertia) +
                     "); clamped to 1e-6.");
        inertia = kMinInertia;
    }
    if (_inertiaOverride && *_inertiaOverride == inertia) {
        return;
    }
    _inertiaOverride = inertia;
    ApplyInertia();
}

void Rigidbody2D::ResetInertia() {
    _inertiaOverride.reset();
    ApplyInertia();
}

Vector2 Rigidbody2D::centerOfMass() const { return _body != nullptr ? FromB2(_body->GetLocalCenter()) : Vector2{}; }

Vector2 Rigidbody2D::worldCenterOfMass() const { return _body != nullptr ? FromB2(_body->GetWorldCenter()) : transform().position(); }

void Rigidbody2D::SetGravityScale(float scale) {
    if (!Finite(scale, "gravityScale", gameObject())) {
        return;
    }
    // Returning early on an unchanged value keeps a caller that sets it each frame from waking a
    // sleeping body.
    if (scale == _gravityScale) {
        return;
    }
    _gravityScale = scale;
    if (_body != nullptr) {
        _body->SetGravityScale(scale);
        // A sleeping body would otherwise not notice its new weight.
        _body->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    if (!Finite(drag, "drag", gameObject())) {
        return;
    }
    _drag = std::max(0.0F, drag);
    if (_body != nullptr) {
        _body->SetLinearDamping(_drag);
    }
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!Finite(drag, "angularDrag", gameObject())) {
        return;
    }
    _angularDrag = std::max(0.0F, drag);
    if (_body != nullptr) {
        _body->SetAngularDamping(_angularDrag);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (_body != nullptr && !_world->locked()) {
        _body->SetFixedRotation(freeze);
        ApplyMass();
    }
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    _detection = mode;
    if (_body != nullptr) {
        _body->SetBullet(mode == CollisionDetectionMode2D::Continuous);
    }
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    _sleepMode = mode;
    if (_body != nullptr) {
        _body->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
    }
}

bool Rigidbody2D::IsAwake() const { return _body != nullptr && _body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (_body != nullptr) {
        _body->SetAwake(true);
    }
}

// Box2D also zeroes the velocities and pending forces of a body it puts to sleep.
void Rigidbody2D::Sleep() {
    if (_body != nullptr) {
        _body->SetAwake(false);
    }
}

// A force acts over the next step, an impulse at once: on 2 kg, 10 N over 0.02 s adds 0.1 m/s,
// while an impulse of 10 adds 5 m/s. Without a body the call is dropped, not stored.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (_body == nullptr || !Finite(force, "AddForce", gameObject())) {
        return;
    }
    // wake=true: Box2D drops a force or impulse given to a sleeping body otherwise.
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulseToCenter(Runtime::ToB2(force), true);
    } else {
        _body->ApplyForceToCenter(Runtime::ToB2(force), true);
    }
}

// Away from the centre of mass this also turns the body: 10 N upward, 0.5 m to the right of it,
// adds a torque of 5.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (_body == nullptr || !Finite(force, "AddForceAtPosition", gameObject()) ||
        !Finite(worldPoint, "AddForceAtPosition", gameObject())) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulse(Runtime::ToB2(force), Runtime::ToB2(worldPoint), true);
    } else {
        _body->ApplyForce(Runtime::ToB2(force), Runtime::ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (_body == nullptr || !Finite(torque, "AddTorque", gameObject())) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyAngularImpulse(torque, true);
    } else {
        _body->ApplyTorque(torque, true);
    }
}

// Only stores the target, because the velocity depends on the step's dt, which PushState receives.
// The last call before a step wins.
void Rigidbody2D::MovePosition(Vector2 position) {
    if (!Finite(position, "MovePosition", gameObject())) {
        return;
    }
    _hasMovePosition = true;
    _movePosition = position;
}

// Takes an absolute world angle, not a turn to add. The short way round is chosen later, so 370°
// asks for the same pose as 10°.
void Rigidbody2D::MoveRotation(float degrees) {
    if (!Finite(degrees, "MoveRotation", gameObject())) {
        return;
    }
    _hasMoveRotation = true;
    _moveRotation = degrees;
}

} // namespace Runtime
