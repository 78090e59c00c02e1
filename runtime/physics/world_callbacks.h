#pragma once
#include <cstdint>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/physics/box2d_convert.h"

namespace Runtime {

class Collider2D;
class PhysicsWorld;

/// Internal to runtime/physics. Box2D's listeners for one world: records contact begin/end
/// (never acting on them: the world is locked), filters ignored pairs after the layer test, and
/// hears about joints and fixtures Box2D destroys with their bodies. Events are handed out later
/// by Deliver.
class WorldCallbacks final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    /// One per PhysicsWorld, registered as all three Box2D listeners.
    WorldCallbacks() = default;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    /// Before b2World::Step.
    void BeginStep();
    /// After b2World::Step: a stay event per touching pair that did not begin in this step.
    void CollectStays(b2World& world);
    /// Calls the components' hooks for the recorded events, oldest first.
    void Deliver();

    void SetIgnored(const Collider2D& a, const Collider2D& b, bool ignore);
    /// Whether the pair is in the ignore set.
    bool IsIgnored(const Collider2D& a, const Collider2D& b) const;
    /// Drops the collider's ignore pairs and contact counts (it is being destroyed).
    void Forget(const Collider2D& collider);

private:
    enum class Kind : std::uint8_t { Enter, Stay, Exit, TriggerEnter, TriggerExit };
    struct Event {
        Kind kind = Kind::Enter;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        int pointCount = 0;
        b2Vec2 points[b2_maxManifoldPoints]{};
        float separations[b2_maxManifoldPoints]{};
        b2Vec2 normal{0.0F, 0.0F};      // from a to b
        b2Vec2 velocity{0.0F, 0.0F};    // b's relative to a's at the first point
    };
    struct PairCount {
        std::uint64_t key;
        int count;
    };

    void Record(Kind kind, b2Contact& contact, Collider2D& a, Collider2D& b, bool withPoints);
    /// Counts fixture contacts of colliders with several fixtures; true when the collider pair
    /// itself began (count 0 → 1) or ended (1 → 0).
    bool CountPair(const Collider2D& a, const Collider2D& b, int delta);
    void Send(const Event& e, Collider2D& self, Collider2D& other, bool selfIsA);
    /// Whether any component hearing the collider may take stays, asked once a step.
    bool TakesStays(Collider2D& collider) const;

    std::vector<Event> _events;
    std::vector<Event> _delivering;
    std::vector<b2Contact*> _begun;
    std::vector<PairCount> _counts;
    std::vector<std::uint64_t> _stayed;
    // Sorted: a frame's ignores and restores move keys within, never allocate.
    std::vector<std::uint64_t> _ignored;
};

} // namespace Runtime
