/*
 * Represents a capsule to Box2D as a thin polygon around the axis, with the polygon's radius as a
 * rounded skin. Segment recovers the capsule's end centres and full radius from the stored
 * vertices, so no extra fields are needed. Point tests measure the distance to that segment, while
 * ray casts and mass work on a box and two circles produced by Split.
 */
#include "runtime/physics/capsule_shape.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Runtime {
namespace {

// Half the width of the polygon around the axis; the skin makes up the rest of the radius.
constexpr float kCoreHalfWidth = 0.005F;

} // namespace

// Adding a field here would break this: the block allocator must get back the size it handed out.
static_assert(sizeof(CapsuleShape) == sizeof(b2PolygonShape), "Box2D frees the shape as a b2PolygonShape");

// `axis` runs from the centre to one end centre, so its length is half the segment. The angle
// turns the box's +y onto it: an axis along +x gives -90 degrees.
CapsuleShape CapsuleShape::Make(const b2Vec2& centre, const b2Vec2& axis, float radius) {
    CapsuleShape shape;
    const float half = axis.Length();
    // The cap at half the radius keeps the skin positive: radius 0.25 splits into core 0.005 and
    // skin 0.245, radius 0.004 into 0.002 and 0.002.
    const float core = std::min(kCoreHalfWidth, 0.5F * radius);
    // The core's ends reach `core` past the segment's so the rounded tips stay where the
    // capsule's are.
    shape.SetAsBox(core, half + core, centre, std::atan2(-axis.x, axis.y));
    shape.m_radius = radius - core;
    return shape;
}

// Copies as a CapsuleShape so that the overrides here survive in the clone; a plain polygon copy
// would lose them.
b2Shape* CapsuleShape::Clone(b2BlockAllocator* allocator) const {
    void* memory = allocator->Allocate(sizeof(CapsuleShape));
    return new (memory) CapsuleShape(*this);
}

// Reverses Make: with half 0.25 and radius 0.25 the box ends lie 0.255 from the centre, the inset
// of 0.005 brings them back to 0.25, and 0.245 + 0.005 restores the radius.
void CapsuleShape::Segment(b2Vec2& a, b2Vec2& b, float& radius) const {
    // SetAsBox's corners: 0 (-x,-y), 1 (+x,-y), 2 (+x,+y), 3 (-x,+y) in the box's own frame.
    const b2Vec2 bottom = 0.5F * (m_vertices[0] + m_vertices[1]);
    const b2Vec2 top = 0.5F * (m_vertices[2] + m_vertices[3]);
    const float core = 0.5F * (m_vertices[1] - m_vertices[0]).Length();
    const b2Vec2 along = top - bottom;
    const float length = along.Length();
    const b2Vec2 inset = length > 0.0F ? (core / length) * along : b2Vec2(0.0F, 0.0F);
    a = bottom + inset;
    b = top - inset;
    radius = m_radius + core;
}

bool CapsuleShape::TestPoint(const b2Transform& xf, const b2Vec2& p) const {
    b2Vec2 a;
    b2Vec2 b;
    float radius = 0.0F;
    Segment(a, b, radius);
    const b2Vec2 local = b2MulT(xf, p);
    const b2Vec2 d = b - a;
    const float lengthSquared = b2Dot(d, d);
    // Clamping picks the nearest point of the segment; a zero-length segment uses t = 0, which
    // makes this a circle test.
    const float t = lengthSquared > 0.0F ? std::clamp(b2Dot(local - a, d) / lengthSquared, 0.0F, 1.0F) : 0.0F;
    return b2DistanceSquared(local, a + t * d) <= radius * radius;
}

bool CapsuleShape::RayCast(b2RayCastOutput* output, const b2RayCastInput& input, const b2Transform& xf, int32) const {
    // The nearest of the parts' hits.
    const Parts parts = Split();
    bool hit = false;
    b2RayCastOutput best;
    // Starting at the ray's limit, each accepted hit lowers the bar for the next part. `output` is
    // written only on a hit.
    best.fraction = input.maxFraction;
    const auto take = [&](const b2Shape& shape) {
        b2RayCastOutput out;
        if (shape.RayCast(&out, input, xf, 0) && out.fraction <= best.fraction) {
            best = out;
            hit = true;
        }
    };
    take(parts.middle);
    take(parts.ends[0]);
    take(parts.ends[1]);
    if (hit) {
        *output = best;
    }
    return hit;
}

CapsuleShape::Parts CapsuleShape::Split() const {
    b2Vec2 a;
    b2Vec2 b;
    float radius = 0.0F;
    Segment(a, b, radius);
    Parts parts;
    Middle(a, b, radius, parts.middle);
    for (int i = 0; i < 2; ++i) {
        parts.ends[i].m_radius = radius;
        parts.ends[i].m_p = i == 0 ? a : b;
    }
    return parts;
}

void CapsuleShape::Middle(const b2Vec2& a, const b2Vec2& b, float radius, b2PolygonShape& out) {
    // The box between the end centres, built from the axis directly (no trigonometry: rays are many).
    b2Vec2 along = b - a;
    const float length = along.Normalize();
    if (length <= 0.0F) {
        along.Set(0.0F, 1.0F);
    }
    const b2Vec2 across(along.y, -along.x);
    // Corners run counter-clockwise, as Box2D expects, and normal i belongs to the edge from
    // vertex i to the next.
    out.m_count = 4;
    out.m_vertices[0] = a - radius * across;
    out.m_vertices[1] = a + radius * across;
    out.m_vertices[2] = b + radius * across;
    out.m_vertices[3] = b - radius * across;
    out.m_normals[0] = -along;
    out.m_normals[1] = across;
    out.m_normals[2] = along;
    out.m_normals[3] = -across;
    out.m_centroid = 0.5F * (a + b);
}

void CapsuleShape::ComputeMass(b2MassData* massData, float density) const {
    const Parts shapes = Split();
    b2MassData parts[3];
    shapes.middle.ComputeMass(&parts[0], density);
    shapes.ends[0].ComputeMass(&parts[1], density);
    shapes.ends[1].ComputeMass(&parts[2], density);
    massData->mass = 0.0F;
    massData->center.SetZero();
    massData->I = 0.0F;
    for (const b2MassData& part : parts) {
        massData->mass += part.mass;
        massData->center += part.mass * part.center;
        // Box2D gives each inertia about the shape's origin, not the part's own centre, so they
        // add up directly.
        massData->I += part.I;
    }
    // Turns the mass-weighted sum into a centre; with zero density it stays at the origin and no
    // division by zero occurs.
    if (massData->mass > 0.0F) {
        massData->center *= 1.0F / massData->mass;
    }
}

} // namespace Runtime
