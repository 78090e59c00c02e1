#include "runtime/physics/solid_index.h"

#include "runtime/physics/box2d_convert.h"
#include "runtime/physics/collider_2d.h"

namespace Runtime {
namespace {

/// Keeps the nearest solid fixture on the mask. Called by the broad phase as b2World::RayCast's
/// own wrapper is (the same point and fraction), but tests a shape only once its fixture can be hit.
class NearestSolid final {
public:
    NearestSolid(const b2BroadPhase& broadPhase, int layerMask) : _broadPhase(broadPhase), _mask(layerMask) {}

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(_broadPhase.GetUserData(proxyId));
        const b2Fixture* fixture = proxy->fixture;
        Collider2D* collider = ColliderOf(fixture);
        if (fixture->IsSensor() || collider == nullptr || !collider->Exists() ||
            (_mask & fixture->GetFilterData().categoryBits) == 0) {
            return -1.0F; // not this one: go on as if it were not there
        }
        b2RayCastOutput output;
        if (!fixture->RayCast(&output, input, proxy->childIndex)) {
            return input.maxFraction;
        }
        const float fraction = output.fraction;
        hit = {collider, FromB2((1.0F - fraction) * input.p1 + fraction * input.p2), FromB2(output.normal), fraction};
        return fraction; // only nearer ones from now on
    }

    RaycastHit2D hit;

private:
    const b2BroadPhase& _broadPhase;
    int _mask;
};

/// The tree's box of one child of a fixture (b2FixtureProxy begins with the box GetAABB gives).
const b2AABB& FatBox(const b2BroadPhase& broadPhase, const b2Fixture& fixture, int32 child) {
    const auto* proxy = reinterpret_cast<const b2FixtureProxy*>(&fixture.GetAABB(child));
    return broadPhase.GetFatAABB(proxy->proxyId);
}

} // namespace

void SolidIndex::Refresh(const std::vector<Collider2D*>& colliders) {
    for (auto& fixtures : _byLayer) {
        fixtures.clear();
    }
    for (const Collider2D* c : colliders) {
        for (b2Fixture* f : c->_fixtures) {
            const uint16 bits = f->GetFilterData().categoryBits;
            for (int layer = 0; layer < PhysicsLayers::kMaxLayers; ++layer) {
                if ((bits & (1U << static_cast<unsigned>(layer))) != 0) {
                    _byLayer[static_cast<std::size_t>(layer)].push_back(f);
                }
            }
        }
    }
    _stale = false;
    _candidatesStale = true;
}

const std::vector<SolidIndex::Candidate>& SolidIndex::CandidatesOn(int layerMask) {
    if (_candidatesStale || layerMask != _candidateMask) {
        _candidates.clear();
        for (int layer = 0; layer < PhysicsLayers::kMaxLayers; ++layer) {
            if ((layerMask & (1 << layer)) != 0) {
                for (const b2Fixture* f : _byLayer[static_cast<std::size_t>(layer)]) {
                    _candidates.push_back({f, f->GetShape()->GetChildCount()});
                }
            }
        }
        _candidateMask = layerMask;
        _candidatesStale = false;
    }
    return _candidates;
}

RaycastHit2D SolidIndex::Linecast(const b2World& world, const std::vector<Collider2D*>& colliders, Vector2 start,
                                  Vector2 end, int layerMask) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    b2RayCastInput input;
    input.p1 = ToB2(start);
    input.p2 = ToB2(end);
    input.maxFraction = 1.0F;
    if (_stale) {
        Refresh(colliders);
    }
    const std::vector<Candidate>& candidates = CandidatesOn(layerMask);
    if (candidates.size() <= kMaxQuickFixtures) {
        // The tree's own two tests of a leaf against the whole segment (its box, then the
        // segment's line against the leaf's box): a fixture failing either is never reported,
        // so when every candidate fails, the walk would find nothing.
        const b2Vec2 p1 = input.p1;
        const b2Vec2 p2 = input.p2;
        b2Vec2 r = p2 - p1;
        r.Normalize();
        const b2Vec2 v = b2Cross(1.0F, r);
        const b2Vec2 absV = b2Abs(v);
        const b2Vec2 t = p1 + input.maxFraction * (p2 - p1);
        b2AABB segment;
        segment.lowerBound = b2Min(p1, t);
        segment.upperBound = b2Max(p1, t);
        bool meets = false;
        for (const Candidate& c : candidates) {
            if (c.fixture->IsSensor() || !c.fixture->GetBody()->IsEnabled()) {
                continue;
            }
            for (int32 child = 0; child < c.children && !meets; ++child) {
                const b2AABB& box = FatBox(broadPhase, *c.fixture, child);
                meets = b2TestOverlap(box, segment) &&
                        !(b2Abs(b2Dot(v, p1 - box.GetCenter())) - b2Dot(absV, box.GetExtents()) > 0.0F);
            }
            if (meets) {
                break;
            }
        }
        if (!meets) {
            return {};
        }
    }
    NearestSolid callback(broadPhase, layerMask);
    broadPhase.RayCast(&callback, input);
    return callback.hit;
}

} // namespace Runtime
