/*
 * Runs one scene's Box2D world and keeps it in line with the scene's objects. A step restores
 * expired ignores, pushes transforms and settings into Box2D, rebuilds changed colliders, makes
 * waiting joints, advances the simulation and writes the poses back. Contacts gathered on the way
 * are handed out separately by DeliverContacts. The lists of bodies, colliders and joints hold
 * plain pointers, so each object must be removed before it dies. Objects whose scene has changed
 * are spotted before a step and moved to their new scene's world.
 */
#include "runtime/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/math_util.h"
#include "runtime/core/scene.h"
#include "runtime/physics/box2d_convert.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/joint_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/physics/world_callbacks.h"

namespace Runtime {
namespace {

Vector2 g_defaultGravity{0.0F, -9.81F};

/// Collects the fixtures a query box touches.
class OverlapQuery final : public b2QueryCallback {
public:
    // Keeps references to the circle and transform, which must outlive the query. _first is the
    // size of the list on entry, so duplicates are looked for only among this query's own results.
    OverlapQuery(const b2CircleShape& circle, const b2Transform& xf, int mask, std::vector<Collider2D*>& out)
        : _circle(circle), _xf(xf), _mask(mask), _out(out), _first(out.size()) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(fixture);
        if (collider == nullptr || (_mask & (1 << PhysicsLayers::Clamp(collider->gameObject().layer))) == 0) {
            return true;
        }
        // A collider of several fixtures is listed once.
        if (std::find(_out.begin() + static_cast<std::ptrdiff_t>(_first), _out.end(), collider) != _out.end()) {
            return true;
        }
        const b2Shape* shape = fixture->GetShape();
        // A chain shape has one child per edge; the first child that overlaps is enough to list
        // the collider.
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            // The tree reports bounding-box candidates; test the shapes themselves.
            if (b2TestOverlap(&_circle, 0, shape, child, _xf, fixture->GetBody()->GetTransform())) {
                _out.push_back(collider);
                break;
            }
        }
        return true;
    }

private:
    const b2CircleShape& _circle;
    const b2Transform& _xf;
    int _mask;
    std::vector<Collider2D*>& _out;
    std::size_t _first;
};

} // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : _scene(&scene), _callbacks(std::make_unique<WorldCallbacks>()), _world(std::make_unique<b2World>(ToB2(g_defaultGravity))) {
    // Box2D keeps these as raw pointers, so the callbacks object must live at least as long as the
    // world.
    _world->SetContactListener(_callbacks.get());
    _world->SetContactFilter(_callbacks.get());
    _world->SetDestructionListener(_callbacks.get());
    _layerVersion = PhysicsLayers::version();
}

PhysicsWorld::~PhysicsWorld() {
    // Copies, because the member lists are cleared below while the objects are still needed for
    // the rebuild at the end.
    const std::vector<Rigidbody2D*> bodies = _bodies;
    const std::vector<Collider2D*> colliders = _colliders;
    const std::vector<Joint2D*> joints = _joints;
    // Everything is told before the b2World is freed, so nobody is left holding a pointer into it.
    for (Rigidbody2D* rb : bodies) {
        rb->OnWorldLost();
    }
    for (Collider2D* c : colliders) {
        c->OnWorldLost();
    }
    for (Joint2D* j : joints) {
        j->OnWorldLost();
    }
    _bodies.clear();
    _colliders.clear();
    _joints.clear();
    _pendingJoints.clear();
    // Box2D frees its bodies without calling any listener.
    _world.reset();
    // Whatever still lives here moved to another scene (DontDestroyOnLoad): rebuild it there.
    for (Rigidbody2D* rb : bodies) {
        if (&rb->gameObject().scene() != _scene) {
            rb->EnsureBody();
        }
    }
    // Bodies come first because colliders and joints attach to them. The built() check passes over
    // colliders that already have their shapes again.
    for (Collider2D* c : colliders) {
        if (&c->gameObject().scene() != _scene && !c->built() && c->isActiveAndEnabled()) {
            c->Rebuild();
        }
    }
    for (Joint2D* j : joints) {
        if (&j->gameObject().scene() != _scene && j->isActiveAndEnabled()) {
            j->gameObject().scene().physics().QueueJoint(*j);
        }
    }
}

Vector2 PhysicsWorld::gravity() const { return FromB2(_world->GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 gravity) {
    if (!IsFinite(gravity)) {
        Log::Warning("Physics gravity must be finite; ignored.");
        return;
    }
    _world->SetGravity(ToB2(gravity));
}

Vector2 PhysicsWorld::defaultGravity() { return g_defaultGravity; }

void PhysicsWorld::SetDefaultGravity(Vector2 gravity) {
    if (IsFinite(gravity)) {
        g_defaultGravity = gravity;
    }
}

bool PhysicsWorld::locked() const { return _world->IsLocked(); }

b2Body* PhysicsWorld::CreateBody(const b2BodyDef& def) { return _world->CreateBody(&def); }

void PhysicsWorld::DestroyBody(b2Body* body) { _world->DestroyBody(body); }

// A static body at the origin without fixtures, made on the first call and reused afterwards.
// Box2D cannot create bodies while locked, so the first call must come outside a step.
b2Body* PhysicsWorld::Ground() {
    if (_ground == nullptr) {
        b2BodyDef def;
        def.type = b2_staticBody;
        _ground = _world->CreateBody(&def);
    }
    return _ground;
}

// No duplicate check here, unlike for colliders and joints: a body must be added once only.
void PhysicsWorld::Add(Rigidbody2D& body) {
    _bodies.push_back(&body);
    _orderDirty = true;
}

void PhysicsWorld::Remove(Rigidbody2D& body) { std::erase(_bodies, &body); }

void PhysicsWorld::Add(Collider2D& collider) {
    // Linecasts go through _solids, which is given this list, so adding or removing a collider
    // makes it start afresh.
    _solids.Invalidate();
    if (std::find(_colliders.begin(), _colliders.end(), &collider) == _colliders.end()) {
        _colliders.push_back(&collider);
    }
}

void PhysicsWorld::Remove(Collider2D& collider) {
    _solids.Invalidate();
    std::erase(_colliders, &collider);
    // Nulled, not erased: BeforeStep may be walking this list by index.
    std::replace(_rebuildScratch.begin(), _rebuildScratch.end(), &collider, static_cast<Collider2D*>(nullptr));
}

void PhysicsWorld::Add(Joint2D& joint) {
    if (std::find(_joints.begin(), _joints.end(), &joint) == _joints.end()) {
        _joints.push_back(&joint);
    }
}

void PhysicsWorld::Remove(Joint2D& joint) {
    std::erase(_joints, &joint);
    std::erase(_pendingJoints, &joint);
    // CreatePendingJoints may be iterating over this list; writing null keeps its iterators valid,
    // and it skips nulls.
    std::replace(_pendingScratch.begin(), _pendingScratch.end(), &joint, static_cast<Joint2D*>(nullptr));
}

void PhysicsWorld::QueueJoint(Joint2D& joint) {
    // Listed in this world first, then queued. However often a joint is queued before the next
    // step, it has one entry.
    joint.SetWorld(this);
    if (std::find(_pendingJoints.begin(), _pendingJoints.end(), &joint) == _pendingJoints.end()) {
        _pendingJoints.push_back(&joint);
    }
}

void PhysicsWorld::Forget(const Collider2D& collider) { _callbacks->Forget(collider); }

void PhysicsWorld::Step(float dt) {
    // Written as !(dt > 0) so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0.0F) || !std::isfinite(dt)) {
        return;
    }
    _callbacks->BeginStep();
    // Before the filters are used by this step, so a pair whose time is up can collide again in
    // it.
    if (!_timedIgnores.empty()) {
        RestoreDueIgnores();
    }
    BeforeStep(dt);
    if (_observer != nullptr) {
        _observer->BeforeNativeStep(*_world);
    }
    _world->Step(dt, kVelocityIterations, kPositionIterations);
    if (_observer != nullptr) {
        _observer->AfterNativeStep(*_world);
    }
    AfterStep();
    _callbacks->CollectStays(*_world);
}

// Step does not call this; contacts gathered during a step wait until the caller asks for them.
void PhysicsWorld::DeliverContacts() { _callbacks->Deliver(); }

void PhysicsWorld::BeforeStep(float dt) {
    // Several layer changes between two steps cost one refilter pass, since only the latest
    // version is compared.
    if (PhysicsLayers::version() != _layerVersion) {
        _layerVersion = PhysicsLayers::version();
        for (Collider2D* c : _colliders) {
            c->ApplyFilter();
        }
    }
    // Set by either of the next two calls when an object now belongs to another scene. The move
    // waits until both have finished, because it edits the lists they walk.
    _strangers = false;
    PushBodies(dt);
    SyncColliders();
    if (_strangers) {
        MoveStrangers();
    }
    // Joints after the teleports, so anchors are read from settled poses.
    CreatePendingJoints();
}

void PhysicsWorld::PushBodies(float dt) {
    for (Rigidbody2D* rb : _bodies) {
        if (&rb->gameObject().scene() != _scene) {
            _strangers = true;
        } else if (rb->PushState(dt)) {
            _orderDirty = true;
        }
    }
}

void PhysicsWorld::SyncColliders() {
    for (Collider2D* c : _colliders) {
        if (&c->gameObject().scene() != _scene) {
            _strangers = true;
        } else if (c->SyncBeforeStep()) {
            _rebuildScratch.push_back(c);
        }
    }
    // Rebuilt after the scan: a rebuild edits _colliders.
    for (std::size_t i = 0; i < _rebuildScratch.size(); ++i) {
        // Null when an earlier rebuild in this loop led to the removal of this collider.
        if (Collider2D* c = _rebuildScratch[i]) {
            c->Rebuild();
        }
    }
    _rebuildScratch.clear();
}

void PhysicsWorld::CreatePendingJoints() {
    // After the swap _pendingJoints takes both retries and joints queued during the loop; they
    // wait for the next step, and the list being walked does not grow.
    _pendingScratch.swap(_pendingJoints);
    for (Joint2D* j : _pendingScratch) {
        // A joint that could not be made is tried again next step, but only while it still exists,
        // is enabled and belongs to this world.
        if (j != nullptr && !j->TryCreate() && j->Exists() && j->isActiveAndEnabled() && j->world() == this) {
            if (std::find(_pendingJoints.begin(), _pendingJoints.end(), j) == _pendingJoints.end()) {
                _pendingJoints.push_back(j);
            }
        }
    }
    _pendingScratch.clear();
}

void PhysicsWorld::AfterStep() {
    // Sorted only after a body was added or PushState reported a change, not on every step.
    if (_orderDirty) {
        SortBodies();
    }
    // Parents first: writing a parent moves its children's transforms, which then get their own pose.
    for (Rigidbody2D* rb : _bodies) {
        rb->PullState();
    }
    // Only now: a write above may have moved the transforms of later (child) bodies and colliders.
    for (Rigidbody2D* rb : _bodies) {
        rb->MarkSynced();
    }
    for (Collider2D* c : _colliders) {
        c->MarkSynced();
    }
}

void PhysicsWorld::SortBodies() {
    // Depth 0 comes before depth 1, and so on. Bodies of equal depth may end up in any order.
    std::sort(_bodies.begin(), _bodies.end(), [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth() < b->depth(); });
    _orderDirty = false;
}

void PhysicsWorld::MoveStrangers() {
    // Objects moved to another scene (DontDestroyOnLoad): their Box2D objects move to its world.
    std::vector<Rigidbody2D*> bodies;
    // Collected into a separate vector first, because moving a body changes the list being walked.
    for (Rigidbody2D* rb : _bodies) {
        if (&rb->gameObject().scene() != _scene) {
            bodies.push_back(rb);
        }
    }
    for (Rigidbody2D* rb : bodies) {
        rb->MoveToOwnScene();
    }
    // Gathered only after the bodies have moved, so colliders that have already left this world's
    // list are not rebuilt a second time.
    std::vector<Collider2D*> colliders;
    for (Collider2D* c : _colliders) {
        if (&c->gameObject().scene() != _scene) {
            colliders.push_back(c);
        }
    }
    for (Collider2D* c : colliders) {
        c->Rebuild();
    }
    std::vector<Joint2D*> joints;
    for (Joint2D* j : _joints) {
        if (&j->gameObject().scene() != _scene) {
            joints.push_back(j);
        }
    }
    for (Joint2D* j : joints) {
        // A Box2D joint cannot pass from one world to another, so it is destroyed here and queued
        // to be made anew. A disabled joint is just unlisted.
        j->DestroyNative();
        if (j->isActiveAndEnabled()) {
            j->gameObject().scene().physics().QueueJoint(*j);
        } else {
            j->SetWorld(nullptr);
        }
    }
}

int PhysicsWorld::OverlapCircle(Vector2 point, float radius, int layerMask, std::vector<Collider2D*>& results) const {
    if (!IsFinite(point) || !std::isfinite(radius) || radius < 0.0F) {
        Log::Warning("OverlapCircle needs a finite point and a radius of at least 0; nothing found.");
        return 0;
    }
    const std::size_t before = results.size();
    b2CircleShape circle;
    circle.m_radius = radius;
    const b2Transform xf(ToB2(point), b2Rot(0.0F));
    b2AABB box;
    // The box only narrows the search: point (2, 1) with radius 0.5 gives (1.5, 0.5) to (2.5,
    // 1.5). OverlapQuery then tests the real shapes, so a collider touching only a corner of the
    // box is left out.
    box.lowerBound = ToB2(point) - b2Vec2(radius, radius);
    box.upperBound = ToB2(point) + b2Vec2(radius, radius);
    OverlapQuery query(circle, xf, layerMask, results);
    _world->QueryAABB(&query, box);
    // Counts this world's finds only: with 3 results on entry and 5 now, it returns 2.
    return static_cast<int>(results.size() - before);
}

RaycastHit2D PhysicsWorld::Linecast(Vector2 start, Vector2 end, int layerMask) {
    return _solids.Linecast(*_world, _colliders, start, end, layerMask);
}

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b) {
        return;
    }
    // Stored before the Refilter calls below, so the filter sees the new state when Box2D asks it
    // again.
    _callbacks->SetIgnored(a, b, ignore);
    if (_observer != nullptr) {
        _observer->OnIgnoreCollision(a, b, ignore);
    }
    // Refilter flags the pairs' contacts so the filter runs again on the next step: a touching
    // pair ends there, an un-ignored overlapping pair is found again.
    a.Refilter();
    b.Refilter();
}

void PhysicsWorld::IgnoreCollisionFor(Collider2D& a, Collider2D& b, double seconds) {
    IgnoreCollision(a, b, true);
    if (&a != &b) {
        // Due by game time: at 10.0 with 0.5 seconds, the first step at 10.5 or later restores the
        // pair. The Refs let either collider be destroyed meanwhile.
        _timedIgnores.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), _scene->engine().clock().time + seconds});
    }
}

void PhysicsWorld::RestoreDueIgnores() {
    const double now = _scene->engine().clock().time;
    // In the order they were set; the rest close up behind (no reallocation).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _timedIgnores.size(); ++i) {
        TimedIgnore& t = _timedIgnores[i];
        // Entries still running move down over finished ones. With now at 10 and due times 5, 12,
        // 7 and 15, 12 goes to slot 0 and 15 to slot 1, and the list is cut to 2. An entry due
        // exactly now is finished.
        if (t.due > now) {
            if (kept != i) {
                _timedIgnores[kept] = std::move(t);
            }
            ++kept;
            continue;
        }
        Collider2D* a = t.a.get();
        Collider2D* b = t.b.get();
        // A destroyed collider reads as null, and its entry is dropped with nothing to restore.
        if (a != nullptr && b != nullptr && &a->gameObject().scene() == _scene && &b->gameObject().scene() == _scene) {
            IgnoreCollision(*a, *b, false);
        }
    }
    _timedIgnores.resize(kept);
}

bool PhysicsWorld::IsIgnoring(const Collider2D& a, const Collider2D& b) const { return _callbacks->IsIgnored(a, b); }

// Includes the body made by Ground() once there is one.
int PhysicsWorld::bodyCount() const { return _world->GetBodyCount(); }

// Box2D also counts contacts whose bounding boxes overlap while the shapes do not touch.
int PhysicsWorld::contactCount() const { return _world->GetContactCount(); }

} // namespace Runtime
