#pragma once
#include <vector>

#include "runtime/core/vector2.h"

class b2Body;
class b2Fixture;

namespace Runtime {

class Collider2D;

/// Internal to runtime/physics. Receives a collider's shapes in the object's local units, maps
/// them into the body's frame (scale included), validates them (logging and clamping or skipping
/// degenerate ones: Box2D asserts on them) and creates the fixtures.
class ShapeSink {
public:
    /// Smallest half extent or radius a shape is clamped to, metres.
    static constexpr float kMinExtent = 0.005F;
    /// Most vertices of a polygon after clamping (Box2D's limit).
    static constexpr int kMaxVertices = 8;

    /// Fixtures go on `body` and are appended to `out`.
    ShapeSink(Collider2D& collider, b2Body& body, std::vector<b2Fixture*>& out);

    /// An axis-aligned box of `size` centred at `center`.
    void AddBox(Vector2 center, Vector2 size);
    /// A circle; the radius scales by the larger scale axis.
    void AddCircle(Vector2 center, float radius);
    /// A convex polygon; the convex hull is used, reduced to 8 vertices when larger.
    void AddPolygon(const Vector2* points, int count);
    /// A capsule of `radius` around the segment from `a` to `b`, as one fixture; the radius scales
    /// by the larger scale axis.
    void AddCapsule(Vector2 a, Vector2 b, float radius);
    /// A two-sided segment.
    void AddEdge(Vector2 a, Vector2 b, float radius);

private:
    Vector2 Map(Vector2 local) const;
    float MapRadius(float radius) const;
    void Create(const void* shape);

    Collider2D& _collider;
    b2Body& _body;
    std::vector<b2Fixture*>& _out;
};

} // namespace Runtime
