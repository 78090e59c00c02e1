#pragma once
#include <box2d/box2d.h>

namespace Runtime {

/// Internal to runtime/physics. A capsule as one Box2D fixture: a polygon around the capsule's
/// axis, rounded by its skin radius (Box2D's collision, distance and time-of-impact code all honour
/// a polygon's radius). Box2D 2.4 leaves the skin out of mass, ray casts and point tests, so
/// those are done here for the whole capsule. Box2D frees a polygon's shape by its own size: this
/// class adds no members.
class CapsuleShape final : public b2PolygonShape {
public:
    /// A capsule of `radius` around the segment from `centre - axis` to `centre + axis`.
    static CapsuleShape Make(const b2Vec2& centre, const b2Vec2& axis, float radius);

    b2Shape* Clone(b2BlockAllocator* allocator) const override;
    bool TestPoint(const b2Transform& xf, const b2Vec2& p) const override;
    bool RayCast(b2RayCastOutput* output, const b2RayCastInput& input, const b2Transform& xf, int32 childIndex) const override;
    /// Spread as a box between the end centres with a disc at each end, as the limbs were tuned on.
    void ComputeMass(b2MassData* massData, float density) const override;

private:
    /// The segment's ends and the capsule's radius, read back from the polygon.
    void Segment(b2Vec2& a, b2Vec2& b, float& radius) const;
    /// The box between the end centres `a` and `b`, `radius` to each side.
    static void Middle(const b2Vec2& a, const b2Vec2& b, float radius, b2PolygonShape& out);
    /// The capsule as the union of its middle box and its two end discs.
    struct Parts {
        b2PolygonShape middle;
        b2CircleShape ends[2];
    };
    Parts Split() const;
};

} // namespace Runtime
