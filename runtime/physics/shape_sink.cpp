/*
 * Turns box, circle, polygon, capsule and edge descriptions into Box2D fixtures on one body. Each
 * Add call brings its input into the body's frame, rejects non-finite values and either clamps an
 * undersized shape or skips it with a warning. Polygons also pass through a convex hull built
 * here. What survives goes to Create, which takes material, trigger flag and filter from the
 * collider and appends the fixture to the caller's list.
 */
#include "runtime/physics/shape_sink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"
#include "runtime/physics/box2d_convert.h"
#include "runtime/physics/capsule_shape.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/physics_layers.h"

namespace Runtime {
namespace {

// Below this a polygon is degenerate for Box2D's centroid (which asserts on it).
constexpr float kMinArea = 1e-5F;

// Positive when o, a, b turn counter-clockwise; the size is twice the triangle's area. (0,0),
// (1,0), (0,1) gives 1.
float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) { return b2Cross(a - o, b - o); }

// Shoelace sum, positive for counter-clockwise order; a unit square sums to 2 and returns 1.
float Area(const std::vector<b2Vec2>& hull) {
    float twice = 0.0F;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        twice += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
    }
    return 0.5F * twice;
}

/// Counter-clockwise convex hull with welded and collinear points removed, at most 8 vertices.
/// Mirrors what b2PolygonShape::Set accepts so that it never asserts.
bool ConvexHull(std::vector<b2Vec2> points, std::vector<b2Vec2>& hull) {
    std::vector<b2Vec2> welded;
    for (const b2Vec2& p : points) {
        // Compares squared distances with the points already kept, so the first of a close group
        // stays and later ones are dropped.
        const bool close = std::any_of(welded.begin(), welded.end(),
                                       [&](const b2Vec2& q) { return b2DistanceSquared(p, q) < b2_linearSlop * b2_linearSlop; });
        if (!close) {
            welded.push_back(p);
        }
    }
    if (welded.size() < 3) {
        return false;
    }
    // The chain below needs the points ordered by x, then y.
    std::sort(welded.begin(), welded.end(), [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Monotone chain; a turn this small counts as straight (the point is dropped).
    auto straight = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
        // Right turns are negative and so dropped too. The tolerance grows with the lengths: a
        // product of 100 allows 1e-4, while anything up to 1 allows 1e-6.
        return Cross(o, a, b) <= 1e-6F * std::max(1.0F, (a - o).Length() * (b - o).Length());
    };
    // Both passes together write at most 2n - 1 entries, so hull[k++] stays in range.
    hull.assign(welded.size() * 2, b2Vec2(0.0F, 0.0F));
    std::size_t k = 0;
    for (const b2Vec2& p : welded) {
        while (k >= 2 && straight(hull[k - 2], hull[k - 1], p)) {
            --k;
        }
        hull[k++] = p;
    }
    // The upper chain runs back from the second-last point. Starting `lower` at k + 1 keeps the
    // last point of the lower chain from being popped.
    for (std::size_t i = welded.size() - 1, lower = k + 1; i-- > 0;) {
        const b2Vec2& p = welded[i];
        while (k >= lower && straight(hull[k - 2], hull[k - 1], p)) {
            --k;
        }
        hull[k++] = p;
    }
    // The upper chain ends on the point the lower one began with; drop that duplicate.
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.size() < 3) {
        return false;
    }
    // Too many corners: drop the one whose removal loses the least area, until 8 remain.
    while (hull.size() > static_cast<std::size_t>(ShapeSink::kMaxVertices)) {
        std::size_t best = 0;
        float bestLoss = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const b2Vec2& prev = hull[(i + hull.size() - 1) % hull.size()];
            const b2Vec2& next = hull[(i + 1) % hull.size()];
            // Twice the area of the triangle cut off with corner i; the factor does not matter
            // because losses are only compared with each other.
            const float loss = std::fabs(Cross(prev, hull[i], next));
            if (loss < bestLoss) {
                bestLoss = loss;
                best = i;
            }
        }
        hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(best));
    }
    return Area(hull) > kMinArea;
}

} // namespace

ShapeSink::ShapeSink(Collider2D& collider, b2Body& body, std::vector<b2Fixture*>& out)
    : _collider(collider), _body(body), _out(out) {}

// Scale comes first, then rotation, then the offset. With scale (2,1), angle 90 and position
// (1,0), local (1,0) becomes (2,0), then (0,2), then (1,2). On the body's own object only the
// scale applies.
Vector2 ShapeSink::Map(Vector2 local) const {
    const Collider2D::Frame& f = _collider._frame;
    const Vector2 scaled = Vector2::Scale(local, f.scale);
    if (f.sameObject) {
        return scaled;
    }
    const float r = f.angle * Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return Vector2{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c} + f.position;
}

float ShapeSink::MapRadius(float radius) const {
    const Vector2 s = _collider._frame.scale;
    return std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

void ShapeSink::AddBox(Vector2 center, Vector2 size) {
    if (!IsFinite(center) || !IsFinite(size)) {
        _collider.WarnOnce("has a box with a non-finite size or offset; shape skipped");
        return;
    }
    const Collider2D::Frame& f = _collider._frame;
    // Build in the body frame so a zero scale still clamps to a valid box.
    float hx = std::fabs(size.x * f.scale.x) * 0.5F;
    float hy = std::fabs(size.y * f.scale.y) * 0.5F;
    // Each axis is clamped on its own, so a thin box keeps its long side.
    if (hx < kMinExtent || hy < kMinExtent) {
        _collider.WarnOnce("has a box smaller than " + std::to_string(2 * kMinExtent) + " m; clamped");
        hx = std::max(hx, kMinExtent);
        hy = std::max(hy, kMinExtent);
    }
    // Map turns only the centre; the box's own orientation has to be passed to SetAsBox
    // separately.
    const float r = f.sameObject ? 0.0F : f.angle * Mathf::Deg2Rad;
    b2PolygonShape box;
    box.SetAsBox(hx, hy, ToB2(Map(center)), r);
    Create(&box);
}

void ShapeSink::AddCircle(Vector2 center, float radius) {
    const float r = MapRadius(radius);
    if (!IsFinite(center) || !IsFinite(r)) {
        _collider.WarnOnce("has a circle with a non-finite radius or offset; shape skipped");
        return;
    }
    b2CircleShape circle;
    circle.m_p = ToB2(Map(center));
    circle.m_radius = r;
    if (r < kMinExtent) {
        _collider.WarnOnce("has a circle smaller than " + std::to_string(kMinExtent) + " m; clamped");
        circle.m_radius = kMinExtent;
    }
    Create(&circle);
}

void ShapeSink::AddPolygon(const Vector2* points, int count) {
    std::vector<b2Vec2> mapped;
    mapped.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const Vector2 p = Map(points[i]);
        if (!IsFinite(p)) {
            _collider.WarnOnce("has a polygon with a non-finite point; shape skipped");
            // One bad point discards the whole polygon, before any fixture is made.
            return;
        }
        mapped.push_back(ToB2(p));
    }
    std::vector<b2Vec2> hull;
    // Rebuilding the order here also covers a mirroring scale, which reverses the winding of the
    // mapped points.
    if (!ConvexHull(mapped, hull)) {
        _collider.WarnOnce("has a degenerate polygon (fewer than 3 distinct corners or no area); shape skipped");
        return;
    }
    if (count > kMaxVertices) {
        _collider.WarnOnce("has " + std::to_string(count) + " polygon points; its convex hull was reduced to 8");
    }
    b2PolygonShape polygon;
    polygon.Set(hull.data(), static_cast<int32>(hull.size()));
    Create(&polygon);
}

void ShapeSink::AddCapsule(Vector2 a, Vector2 b, float radius) {
    const Vector2 pa = Map(a);
    const Vector2 pb = Map(b);
    const float r = MapRadius(radius);
    if (!IsFinite(pa) || !IsFinite(pb) || !IsFinite(r)) {
        _collider.WarnOnce("has a capsule with a non-finite size or offset; shape skipped");
        return;
    }
    if (r < kMinExtent) {
        _collider.WarnOnce("has a capsule thinner than " + std::to_string(2 * kMinExtent) + " m; clamped");
    }
    // Make is given the midpoint and the half vector: ends (0,0) and (2,0) give (1,0) and (1,0).
    // The radius clamp announced above takes effect here.
    const CapsuleShape capsule = CapsuleShape::Make(ToB2(0.5F * (pa + pb)), ToB2(0.5F * (pb - pa)), std::max(r, kMinExtent));
    Create(&capsule);
}

void ShapeSink::AddEdge(Vector2 a, Vector2 b, float radius) {
    const Vector2 pa = Map(a);
    const Vector2 pb = Map(b);
    if (!IsFinite(pa) || !IsFinite(pb) || !IsFinite(radius)) {
        _collider.WarnOnce("has an edge with a non-finite point; segment skipped");
        return;
    }
    if ((pb - pa).magnitude() < b2_linearSlop) {
        _collider.WarnOnce("has an edge segment shorter than 5 mm; segment skipped");
        return;
    }
    b2EdgeShape edge;
    edge.SetTwoSided(ToB2(pa), ToB2(pb));
    // Radius 0 still gets Box2D's usual polygon skin, so an edge is never thinner than that.
    edge.m_radius = std::max(MapRadius(radius), b2_polygonRadius);
    Create(&edge);
}

// CreateFixture clones the shape, which is why callers can pass one from their stack. Box2D
// forbids this call while the world is stepping. The user data leads from a fixture back to its
// collider.
void ShapeSink::Create(const void* shape) {
    const int layer = PhysicsLayers::Clamp(_collider.gameObject().layer);
    b2FixtureDef def;
    def.shape = static_cast<const b2Shape*>(shape);
    def.density = _collider._density;
    def.friction = _collider._friction;
    def.restitution = _collider._bounciness;
    def.isSensor = _collider._isTrigger;
    def.filter = _collider.Filter(layer);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&_collider);
    _out.push_back(_body.CreateFixture(&def));
}

} // namespace Runtime
