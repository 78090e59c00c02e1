/*
 * Turns a collider's settings into Box2D fixtures, either on the body of the Rigidbody2D found on
 * its object or a parent, or on a static body of its own. Changes to the shape go through Rebuild,
 * which tears down with DestroyFixtures and then calls the subclass's BuildShapes; friction,
 * bounciness, density and filter changes are written to the live fixtures instead. SyncBeforeStep
 * compares the transform with the version and frame stored at the last build to tell a plain move
 * from a change that needs new shapes. The contact queries walk the contact list of the first
 * fixture's body, since a collider's fixtures share one body.
 */
#include "runtime/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/math_util.h"
#include "runtime/core/scene.h"
#include "runtime/physics/box2d_convert.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/physics/shape_sink.h"

namespace Runtime {
namespace {

std::uint32_t g_nextColliderId = 1;

Vector2 Rotate(Vector2 v, float degrees) { return Vector2::Rotate(v, degrees * Mathf::Deg2Rad); }

// The slack is relative above 1 and absolute below it: for a = 50 it is 0.005, for a = 0.2 it is
// 0.0001.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4F * std::max(1.0F, std::fabs(a)); }
bool Near(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

// NaN and infinity take the fallback, because std::clamp would let NaN through. Finite values are
// clamped without a warning, so a bounciness of 1.5 quietly becomes 1.
float Sanitized(float value, float lo, float hi, float fallback, const char* what) {
    if (!std::isfinite(value)) {
        Log::Warning(std::string("Collider ") + what + " is not finite; using " + std::to_string(fallback) + ".");
        return fallback;
    }
    return std::clamp(value, lo, hi);
}

} // namespace

// Ids start at 1 and come from a plain counter with no locking, so colliders must be constructed
// on one thread.
Collider2D::Collider2D() : _id(g_nextColliderId++) {}

Collider2D::~Collider2D() = default;

// One flag covers all messages: after the first warning, a different one is dropped as well.
void Collider2D::WarnOnce(const std::string& message) const {
    if (_warned) {
        return;
    }
    _warned = true;
    Log::Warning("Collider on '" + gameObject().name() + "' " + message + ".");
}

void Collider2D::SetOffset(Vector2 offset) {
    if (!IsFinite(offset)) {
        Log::Warning("Collider offset on '" + gameObject().name() + "' is not finite; ignored.");
        return;
    }
    _offset = offset;
    Rebuild();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) {
        return;
    }
    _isTrigger = trigger;
    // Rebuilt rather than flipped in place: Box2D keeps a touching contact touching across a
    // sensor flip, so neither the collision exit nor the trigger enter would ever be reported.
    Rebuild();
}

// The list belongs to the body, which may carry other colliders too, so each contact is matched to
// this one by its two fixtures. The action must not destroy the contact, as the loop reads `next`
// from its edge afterwards.
template <class F>
void Collider2D::ForEachOwnContact(F&& action) {
    b2Body* body = _fixtures.empty() ? nullptr : _fixtures.front()->GetBody();
    for (b2ContactEdge* e = body != nullptr ? body->GetContactList() : nullptr; e != nullptr; e = e->next) {
        if (ColliderOf(e->contact->GetFixtureA()) == this || ColliderOf(e->contact->GetFixtureB()) == this) {
            action(*e->contact);
        }
    }
}

void Collider2D::SetFriction(float friction) {
    _friction = Sanitized(friction, 0.0F, 1e6F, 0.4F, "friction");
    for (b2Fixture* f : _fixtures) {
        f->SetFriction(_friction);
    }
    // Existing contacts keep their mixed friction unless told.
    ForEachOwnContact([](b2Contact& c) { c.ResetFriction(); });
}

void Collider2D::SetBounciness(float bounciness) {
    _bounciness = Sanitized(bounciness, 0.0F, 1.0F, 0.0F, "bounciness");
    for (b2Fixture* f : _fixtures) {
        f->SetRestitution(_bounciness);
    }
    ForEachOwnContact([](b2Contact& c) { c.ResetRestitution(); });
}

void Collider2D::SetDensity(float density) {
    _density = Sanitized(density, 0.0F, 1e9F, 1.0F, "density");
    for (b2Fixture* f : _fixtures) {
        f->SetDensity(_density);
    }
    // Box2D does not update a body's mass when a fixture's density changes, so the rigidbody has
    // to work it out again. An own static body has no mass to update.
    if (_attached != nullptr) {
        _attached->ApplyMass();
    }
}

Rigidbody2D* Collider2D::FindRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

// Gives this object's pose in the body's frame by turning the world offset back by the body's
// angle. With the body at (1, 0) turned 90° and the collider at (1, 2), the offset (0, 2) becomes
// (2, 0). On the body's own object, position and angle stay 0, so only scale can differ later.
Collider2D::Frame Collider2D::ComputeFrame(const Transform& bodyTransform) const {
    Frame f;
    f.scale = transform().lossyScale();
    f.sameObject = &bodyTransform == &transform();
    if (!f.sameObject) {
        const float bodyAngle = bodyTransform.rotation();
        f.position = Rotate(transform().position() - bodyTransform.position(), -bodyAngle);
        f.angle = transform().rotation() - bodyAngle;
    }
    return f;
}

void Collider2D::Rebuild() {
    // A nested call would destroy the fixtures that the outer one is still adding.
    if (_building) {
        return;
    }
    DestroyFixtures();
    // While disabled, a setter only stores its value; OnEnable calls Rebuild, which picks it up.
    if (!isActiveAndEnabled() || !Exists()) {
        return;
    }
    _building = true;
    PhysicsWorld& world = gameObject().scene().physics();
    if (world.locked()) {
        _building = false;
        Log::Error("A collider was changed while the physics world was stepping; change skipped.");
        return;
    }
    Rigidbody2D* rb = FindRigidbody();
    b2Body* body = nullptr;
    const Transform* bodyTransform = nullptr;
    if (rb != nullptr && rb->EnsureBody()) {
        body = rb->native();
        bodyTransform = &rb->transform();
        _attached = rb;
        rb->Attach(*this);
        _world = rb->world();
    } else {
        // Without a usable rigidbody the collider gets a static body at its own pose, so its frame
        // differs from the default only in scale.
        b2BodyDef def;
        def.type = b2_staticBody;
        const Vector2 p = transform().position();
        const float angle = transform().rotation();
        def.position = IsFinite(p) ? ToB2(p) : b2Vec2(0.0F, 0.0F);
        def.angle = IsFinite(angle) ? angle * Mathf::Deg2Rad : 0.0F;
        _ownBody = world.CreateBody(def);
        body = _ownBody;
        bodyTransform = &transform();
        _world = &world;
    }
    _frame = ComputeFrame(*bodyTransform);
    ShapeSink sink(*this, *body, _fixtures);
    BuildShapes(sink);
    _multiFixture = _fixtures.size() > 1;
    _appliedLayer = PhysicsLayers::Clamp(gameObject().layer);
    // While the transform still has this version, SyncBeforeStep skips the frame comparison.
    _syncedVersion = transform().version();
    _world->Add(*this);
    _building = false;
    // Done once after the last shape is in, because the mass data depends on the whole set of
    // fixtures.
    if (_attached != nullptr) {
        _attached->ApplyMass();
    }
}

// On a shared rigidbody the fixtures are destroyed one by one, as the body lives on for other
// colliders; an own static body takes its fixtures with it. Box2D cannot destroy either during a
// step, so the lock is tested before anything changes.
void Collider2D::DestroyFixtures() {
    if (_world != nullptr && _world->locked()) {
        Log::Error("A collider was removed while the physics world was stepping; removal skipped.");
        return;
    }
    if (_attached != nullptr) {
        Rigidbody2D* rb = _attached;
        if (b2Body* body = rb->native()) {
            for (b2Fixture* f : _fixtures) {
                body->DestroyFixture(f);
            }
        }
        // These pointers are dead by now. They are dropped before Detach and ApplyMass, so that
        // nothing reached from those calls can find them here.
        _fixtures.clear();
        rb->Detach(*this);
        _attached = nullptr;
        // A whole object going away re-weighs nothing.
        if (!rb->gameObject().destroyRequested()) {
            rb->ApplyMass();
        }
    } else if (_ownBody != nullptr) {
        // Box2D destroys fixtures together with their body, so the list is emptied before the next
        // call makes its pointers stale.
        _fixtures.clear();
        _world->DestroyBody(_ownBody);
        _ownBody = nullptr;
    }
    _fixtures.clear();
    if (_world != nullptr) {
        _world->Remove(*this);
        _world = nullptr;
    }
    _multiFixture = false;
}

// Only drops pointers and calls nothing through them, since the world takes its bodies and
// fixtures with it. With `_world` null, a later DestroyFixtures does not reach into a world that
// is gone.
void Collider2D::OnWorldLost() {
    _fixtures.clear();
    _ownBody = nullptr;
    _attached = nullptr;
    _world = nullptr;
    _multiFixture = false;
}

// Each layer is one bit: layer 3 gives category 1 << 3 = 8. The category has 16 bits, so `layer`
// must be 0 to 15; ApplyFilter clamps it first. Group 5 is stored as -5, while group 0 stays 0 and
// leaves the decision to category and mask.
b2Filter Collider2D::Filter(int layer) const {
    b2Filter filter;
    filter.categoryBits = static_cast<uint16>(1U << layer);
    filter.maskBits = PhysicsLayers::CollisionMask(layer);
    // Box2D's negative groups never collide within themselves.
    filter.groupIndex = static_cast<int16>(-_collisionGroup);
    return filter;
}

void Collider2D::SetCollisionGroup(int group) {
    if (group < 0 || group > Physics2D::kMaxCollisionGroup) {
        Log::Warning("Collider2D collision group on '" + gameObject().name() + "' must be 0 to " +
                     std::to_string(Physics2D::kMaxCollisionGroup) + "; ignored.");
        return;
    }
    if (group == _collisionGroup) {
        return;
    }
    _collisionGroup = group;
    if (!_fixtures.empty()) {
        ApplyFilter();
    }
}

void Collider2D::ApplyFilter() {
    const int layer = PhysicsLayers::Clamp(gameObject().layer);
    const b2Filter filter = Filter(layer);
    for (b2Fixture* f : _fixtures) {
        f->SetFilterData(filter);
    }
    _appliedLayer = layer;
    if (_world != nullptr) {
        _world->InvalidateSolids();
    }
    // Sleeping bodies are not simulated, so the body is woken to respond to the new filter. The
    // first fixture is enough to reach it.
    if (!_fixtures.empty()) {
        _fixtures.front()->GetBody()->SetAwake(true);
    }
}

void Collider2D::OnFixtureLost(const b2Fixture& fixture) {
    std::erase(_fixtures, &fixture);
    if (_world != nullptr) {
        _world->InvalidateSolids();
    }
}

void Collider2D::MarkSynced() { _syncedVersion = transform().version(); }

void Collider2D::Refilter() {
    for (b2Fixture* f : _fixtures) {
        f->Refilter();
        f->GetBody()->SetAwake(true);
    }
}

// The checks run from cheap to costly: layer, transform version, owning rigidbody, then relative
// pose. Nothing is rebuilt here; a true result leaves that to the caller.
bool Collider2D::SyncBeforeStep() {
    if (gameObject().layer != _appliedLayer) {
        ApplyFilter();
    }
    const unsigned version = transform().version();
    if (version == _syncedVersion) {
        return false;
    }
    // Stored before the comparisons, so a move that leaves the shapes valid is examined once and
    // not again on the next step.
    _syncedVersion = version;
    if (FindRigidbody() != _attached) {
        return true; // Re-parented onto or away from a body.
    }
    const Transform& bodyTransform = _attached != nullptr ? _attached->transform() : transform();
    const Frame now = ComputeFrame(bodyTransform);
    // A child that moves along with its body keeps its relative pose and passes this test. The
    // tolerance absorbs the rounding from working that pose out of world transforms each time.
    if (now.sameObject != _frame.sameObject || !Near(now.scale, _frame.scale) || !Near(now.position, _frame.position) ||
        !Near(now.angle, _frame.angle)) {
        return true;
    }
    // Only the world pose changed, so the static body is moved with its fixtures intact. A
    // non-finite pose leaves it where it was.
    if (_ownBody != nullptr) {
        const Vector2 p = transform().position();
        const float angle = transform().rotation();
        if (IsFinite(p) && IsFinite(angle)) {
            _ownBody->SetTransform(ToB2(p), angle * Mathf::Deg2Rad);
        }
    }
    return false;
}

void Collider2D::OnEnable() { Rebuild(); }

void Collider2D::OnDisable() { DestroyFixtures(); }

void Collider2D::OnDestroy() {
    DestroyFixtures();
    // DestroyFixtures may already have cleared `_world`, so the world is fetched from the scene,
    // where it can be null if none was created.
    if (PhysicsWorld* world = gameObject().scene().physicsIfCreated()) {
        world->Forget(*this);
    }
}

Bounds Collider2D::bounds() const {
    bool any = false;
    b2AABB box;
    for (const b2Fixture* f : _fixtures) {
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB one;
            shape->ComputeAABB(&one, f->GetBody()->GetTransform(), child);
            // A default b2AABB is uninitialised, so the first box is copied and only later ones
            // are combined with it.
            if (any) {
                box.Combine(one);
            } else {
                box = one;
                any = true;
            }
        }
    }
    if (!any) {
        return Bounds(transform().position(), Vector2::zero());
    }
    return Bounds::FromMinMax(FromB2(box.lowerBound), FromB2(box.upperBound));
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    if (_fixtures.empty()) {
        return false;
    }
    for (b2ContactEdge* e = _fixtures.front()->GetBody()->GetContactList(); e != nullptr; e = e->next) {
        const b2Contact* c = e->contact;
        // Box2D keeps a contact as soon as the enlarged bounding boxes overlap; this tells whether
        // the shapes themselves meet.
        if (!c->IsTouching()) {
            continue;
        }
        const Collider2D* a = ColliderOf(c->GetFixtureA());
        const Collider2D* b = ColliderOf(c->GetFixtureB());
        if ((a == this && b == &other) || (b == this && a == &other)) {
            return true;
        }
    }
    return false;
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    if (_fixtures.empty()) {
        return false;
    }
    for (b2ContactEdge* e = _fixtures.front()->GetBody()->GetContactList(); e != nullptr; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching()) {
            continue;
        }
        const Collider2D* a = ColliderOf(c->GetFixtureA());
        const Collider2D* b = ColliderOf(c->GetFixtureB());
        // Stays null when the contact belongs to another collider on the same body.
        const Collider2D* other = a == this ? b : (b == this ? a : nullptr);
        if (other != nullptr && (layerMask & (1 << PhysicsLayers::Clamp(other->gameObject().layer))) != 0) {
            return true;
        }
    }
    return false;
}

int Collider2D::GetContacts(std::vector<ContactPoint2D>& out) const {
    if (_fixtures.empty()) {
        return 0;
    }
    int added = 0;
    for (b2ContactEdge* e = _fixtures.front()->GetBody()->GetContactList(); e != nullptr; e = e->next) {
        b2Contact* c = e->contact;
        // Sensor contacts have no manifold points, so there would be nothing to report for them.
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) {
            continue;
        }
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        const bool selfIsA = a == this;
        if (!selfIsA && b != this) {
            continue;
        }
        b2WorldManifold manifold;
        c->GetWorldManifold(&manifold);
        const b2Body* selfBody = (selfIsA ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
        const b2Body* otherBody = (selfIsA ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
        // The count comes from the local manifold, because b2WorldManifold has room for two points
        // but does not say how many are filled.
        for (int32 i = 0; i < c->GetManifold()->pointCount; ++i) {
            ContactPoint2D p;
            p.point = FromB2(manifold.points[i]);
            // Box2D's normal points from A to B; ours from the other collider towards this one.
            p.normal = selfIsA ? -FromB2(manifold.normal) : FromB2(manifold.normal);
            p.separation = manifold.separations[i];
            // The other body minus this one, spin included: with the other moving at (1, 0) and
            // this one at (4, 0), neither turning, the result is (-3, 0).
            p.relativeVelocity = FromB2(otherBody->GetLinearVelocityFromWorldPoint(manifold.points[i]) -
                                        selfBody->GetLinearVelocityFromWorldPoint(manifold.points[i]));
            p.collider = selfIsA ? b : a;
            p.otherCollider = const_cast<Collider2D*>(this);
            out.push_back(p);
            ++added;
        }
    }
    return added;
}

} // namespace Runtime
