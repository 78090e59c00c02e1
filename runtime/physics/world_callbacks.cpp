#include "runtime/physics/world_callbacks.h"

#include <algorithm>
#include <array>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/collision_2d.h"
#include "runtime/physics/joint_2d.h"
#include "runtime/physics/rigidbody_2d.h"

namespace Runtime {
namespace {

// Steps of every world, counted together: a collider's cached answer names the step it is for.
std::uint32_t g_step = 0;

/// The objects that hear a collider's call-outs: its own, and the body's when it sits on a child.
std::array<GameObject*, 2> Receivers(Collider2D& self) {
    std::array<GameObject*, 2> objects{&self.gameObject(), nullptr};
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb != nullptr && &rb->gameObject() != objects[0]) {
        objects[1] = &rb->gameObject();
    }
    return objects;
}

// The component's own flags first: Exists reads the shared liveness token.
bool Hears(const Component& c, Component::Hook which) { return c.MayUse(which) && c.isActiveAndEnabled() && c.Exists(); }

/// Whether any component that hears `self` may take the hook.
bool AnyReceiverTakes(Collider2D& self, Component::Hook which) {
    for (GameObject* object : Receivers(self)) {
        if (object == nullptr) {
            continue;
        }
        for (const auto& c : object->components()) {
            if (Hears(*c, which)) {
                return true;
            }
        }
    }
    return false;
}

/// Calls `call` on every component that hears `self` and may take the hook.
template <class Call>
void ForEachReceiver(Collider2D& self, Component::Hook which, const char* name, Call&& call) {
    for (GameObject* object : Receivers(self)) {
        if (object == nullptr) {
            continue;
        }
        // By index: a hook may add components to this object.
        const auto& components = object->components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (Hears(*c, which)) {
                GameLoop::SafeCall(*c, name, [&] { call(*c); });
            }
        }
    }
}

} // namespace

void WorldCallbacks::BeginStep() {
    _begun.clear();
    ++g_step;
}

bool WorldCallbacks::TakesStays(Collider2D& collider) const {
    // Nothing runs while the stays are gathered: once a step is enough.
    if (collider._staysAskedAt != g_step) {
        collider._staysAskedAt = g_step;
        collider._takesStays = AnyReceiverTakes(collider, Component::kCollisionStay);
    }
    return collider._takesStays;
}

bool WorldCallbacks::CountPair(const Collider2D& a, const Collider2D& b, int delta) {
    const std::uint64_t key = PairKey(a._id, b._id);
    auto it = std::lower_bound(_counts.begin(), _counts.end(), key, [](const PairCount& p, std::uint64_t k) { return p.key < k; });
    if (it == _counts.end() || it->key != key) {
        if (delta < 0) {
            return true; // Not counted (began before a rebuild made it several fixtures): let it end.
        }
        _counts.insert(it, PairCount{key, 1});
        return true;
    }
    it->count += delta;
    if (it->count <= 0) {
        _counts.erase(it);
        return true;
    }
    return false;
}

void WorldCallbacks::Record(Kind kind, b2Contact& contact, Collider2D& a, Collider2D& b, bool withPoints) {
    Event& e = _events.emplace_back();
    e.kind = kind;
    e.a = Ref<Collider2D>(a);
    e.b = Ref<Collider2D>(b);
    const b2Body* bodyA = contact.GetFixtureA()->GetBody();
    const b2Body* bodyB = contact.GetFixtureB()->GetBody();
    e.pointCount = 0;
    if (withPoints) {
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        e.pointCount = contact.GetManifold()->pointCount;
        e.normal = manifold.normal;
        for (int i = 0; i < e.pointCount; ++i) {
            e.points[i] = manifold.points[i];
            e.separations[i] = manifold.separations[i];
        }
    }
    const b2Vec2 at = e.pointCount > 0 ? e.points[0] : 0.5F * (bodyA->GetWorldCenter() + bodyB->GetWorldCenter());
    e.velocity = bodyB->GetLinearVelocityFromWorldPoint(at) - bodyA->GetLinearVelocityFromWorldPoint(at);
}

void WorldCallbacks::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr) {
        return;
    }
    _begun.push_back(contact);
    if ((a->_multiFixture || b->_multiFixture) && !CountPair(*a, *b, +1)) {
        return;
    }
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    Record(trigger ? Kind::TriggerEnter : Kind::Enter, *contact, *a, *b, !trigger);
}

void WorldCallbacks::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr) {
        return;
    }
    if ((a->_multiFixture || b->_multiFixture) && !CountPair(*a, *b, -1)) {
        return;
    }
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    Record(trigger ? Kind::TriggerExit : Kind::Exit, *contact, *a, *b, false);
}

bool WorldCallbacks::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    // The layer matrix lives in the fixtures' filter bits: Box2D's own test first.
    if (!b2ContactFilter::ShouldCollide(fixtureA, fixtureB)) {
        return false;
    }
    if (_ignored.empty()) {
        return true;
    }
    const Collider2D* a = ColliderOf(fixtureA);
    const Collider2D* b = ColliderOf(fixtureB);
    return a == nullptr || b == nullptr || !std::binary_search(_ignored.begin(), _ignored.end(), PairKey(a->_id, b->_id));
}

void WorldCallbacks::SayGoodbye(b2Joint* joint) {
    if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        owner->OnNativeLost();
    }
}

void WorldCallbacks::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* owner = ColliderOf(fixture)) {
        owner->OnFixtureLost(*fixture);
    }
}

void WorldCallbacks::CollectStays(b2World& world) {
    std::sort(_begun.begin(), _begun.end());
    _stayed.clear();
    for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) {
        // The list also holds pairs whose bounds merely overlap.
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) {
            continue;
        }
        if (std::binary_search(_begun.begin(), _begun.end(), c)) {
            continue;
        }
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (a == nullptr || b == nullptr) {
            continue;
        }
        // Nobody on either side takes stays (once known): no event, no contact points.
        if (!TakesStays(*a) && !TakesStays(*b)) {
            continue;
        }
        if (a->_multiFixture || b->_multiFixture) {
            // One stay per collider pair, however many fixtures touch.
            const std::uint64_t key = PairKey(a->_id, b->_id);
            auto it = std::lower_bound(_stayed.begin(), _stayed.end(), key);
            if (it != _stayed.end() && *it == key) {
                continue;
            }
            _stayed.insert(it, key);
        }
        Record(Kind::Stay, *c, *a, *b, true);
    }
}

void WorldCallbacks::Send(const Event& e, Collider2D& self, Collider2D& other, bool selfIsA) {
    Component::Hook which = Component::kCollisionEnter;
    switch (e.kind) {
    case Kind::TriggerEnter:
        ForEachReceiver(self, Component::kTriggerEnter, "OnTriggerEnter2D", [&](Component& c) { c.OnTriggerEnter2D(other); });
        return;
    case Kind::TriggerExit:
        ForEachReceiver(self, Component::kTriggerExit, "OnTriggerExit2D", [&](Component& c) { c.OnTriggerExit2D(other); });
        return;
    case Kind::Enter:
        break;
    case Kind::Stay:
        which = Component::kCollisionStay;
        break;
    case Kind::Exit:
        which = Component::kCollisionExit;
        break;
    }
    // Built for the first component that takes the call, in one walk over the receivers.
    Collision2D collision;
    bool built = false;
    const auto view = [&]() -> const Collision2D& {
        if (!built) {
            built = true;
            collision.collider = &other;
            collision.otherCollider = &self;
            collision.rigidbody = other.attachedRigidbody();
            collision.otherRigidbody = self.attachedRigidbody();
            // Stored as b relative to a, normal from a to b; turned to the receiver's view.
            const b2Vec2 velocity = selfIsA ? e.velocity : -e.velocity;
            const b2Vec2 normal = selfIsA ? -e.normal : e.normal;
            collision.relativeVelocity = FromB2(velocity);
            collision.contactCount = e.pointCount;
            for (int i = 0; i < e.pointCount; ++i) {
                ContactPoint2D& p = collision.contacts[static_cast<std::size_t>(i)];
                p.point = FromB2(e.points[i]);
                p.normal = FromB2(normal);
                p.separation = e.separations[i];
                p.relativeVelocity = collision.relativeVelocity;
                p.collider = &other;
                p.otherCollider = &self;
            }
        }
        return collision;
    };
    if (e.kind == Kind::Enter) {
        ForEachReceiver(self, which, "OnCollisionEnter2D", [&](Component& c) { c.OnCollisionEnter2D(view()); });
    } else if (e.kind == Kind::Stay) {
        ForEachReceiver(self, which, "OnCollisionStay2D", [&](Component& c) { c.OnCollisionStay2D(view()); });
    } else {
        ForEachReceiver(self, which, "OnCollisionExit2D", [&](Component& c) { c.OnCollisionExit2D(view()); });
    }
}

void WorldCallbacks::Deliver() {
    // Events raised while delivering (a hook disabling a collider ends its contacts) land in
    // _events and go out after the next step.
    _delivering.swap(_events);
    for (const Event& e : _delivering) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        // An exit whose other side was destroyed meanwhile is dropped: no hook sees a dead collider.
        if (a == nullptr || b == nullptr) {
            continue;
        }
        Send(e, *a, *b, true);
        if (e.a.get() != nullptr && e.b.get() != nullptr) {
            Send(e, *b, *a, false);
        }
    }
    _delivering.clear();
}

void WorldCallbacks::SetIgnored(const Collider2D& a, const Collider2D& b, bool ignore) {
    const std::uint64_t key = PairKey(a._id, b._id);
    const auto at = std::lower_bound(_ignored.begin(), _ignored.end(), key);
    const bool present = at != _ignored.end() && *at == key;
    if (ignore && !present) {
        _ignored.insert(at, key);
    } else if (!ignore && present) {
        _ignored.erase(at);
    }
}

bool WorldCallbacks::IsIgnored(const Collider2D& a, const Collider2D& b) const {
    return (a._collisionGroup != 0 && a._collisionGroup == b._collisionGroup) ||
           std::binary_search(_ignored.begin(), _ignored.end(), PairKey(a._id, b._id));
}

void WorldCallbacks::Forget(const Collider2D& collider) {
    const std::uint64_t id = collider._id;
    std::erase_if(_ignored, [id](std::uint64_t key) { return (key >> 32) == id || (key & 0xFFFFFFFFU) == id; });
    std::erase_if(_counts, [id](const PairCount& p) { return (p.key >> 32) == id || (p.key & 0xFFFFFFFFU) == id; });
}

} // namespace Runtime
