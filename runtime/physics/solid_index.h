#pragma once
#include <array>
#include <vector>

#include "runtime/core/vector2.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/raycast_hit_2d.h"

class b2Fixture;
class b2World;

namespace Runtime {

class Collider2D;

/// Internal to runtime/physics. Line casts in one world. A collider counts on the layer its
/// shapes are filtered with (set when built, refreshed before each step). The fixtures are kept
/// by that layer, so a cast whose box meets the boxes of none on its mask (a spark over a crowd,
/// far from the map) is answered from those few boxes; any other walks Box2D's tree, testing a
/// shape only when its fixture can be hit. Both give what a full b2World::RayCast would.
class SolidIndex {
public:
    /// Fixture lists per layer up to this size are read before walking the tree.
    static constexpr std::size_t kMaxQuickFixtures = 32;

    /// The colliders' fixtures or layers changed: the lists are made again on the next cast.
    void Invalidate() { _stale = true; }

    /// The nearest solid collider on `layerMask` that the segment enters, in `world` whose
    /// built colliders are `colliders`.
    RaycastHit2D Linecast(const b2World& world, const std::vector<Collider2D*>& colliders, Vector2 start, Vector2 end,
                          int layerMask);

private:
    /// A fixture on the mask of the last cast, with its shape's child count.
    struct Candidate {
        const b2Fixture* fixture;
        int children;
    };

    void Refresh(const std::vector<Collider2D*>& colliders);
    /// The fixtures on `layerMask`, listed again when the mask or the lists changed.
    const std::vector<Candidate>& CandidatesOn(int layerMask);

    std::array<std::vector<b2Fixture*>, PhysicsLayers::kMaxLayers> _byLayer;
    std::vector<Candidate> _candidates;
    int _candidateMask = 0;
    bool _stale = true;
    bool _candidatesStale = true;
};

} // namespace Runtime
