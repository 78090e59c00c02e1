#pragma once
#include <functional>
#include <memory>
#include <unordered_map>

#include <box2d/box2d.h>

namespace KarvoBench {

/// A raw Box2D world holding copies of another world's bodies (type, pose, velocities, damping,
/// gravity scale, mass data), fixtures (shape, density, friction, restitution, sensor, filter)
/// and joints (revolute, weld, wheel, distance), so a benchmark can step the same scene without
/// our runtime. Joints of other types are not copied (the game makes none).
class Box2DMirror {
public:
    explicit Box2DMirror(b2World& source);

    b2World& world() { return *_world; }
    /// The copy of a source body, or null.
    b2Body* Copy(const b2Body* source) const;
    /// The copy of a source fixture, or null.
    b2Fixture* Copy(const b2Fixture* source) const;
    /// The copy of a source joint, or null (also after CopyJoint made it again).
    b2Joint* Copy(const b2Joint* source) const;

    /// A new body in the mirror made like `source` (of any world), for things that appear after
    /// the copy; it is not recorded as a copy.
    b2Body* Spawn(const b2Body& source);
    /// Copies a source joint and records it; null for a type not copied or bodies without copies.
    b2Joint* CopyJoint(b2Joint& source);
    /// Makes a recorded joint again as it was first copied (after the mirror's copy was
    /// destroyed), without reading the source; null when it was never copied.
    b2Joint* Remake(const b2Joint* source);
    /// A disabled body in the mirror made like `source`: a template for Spawn that needs nothing
    /// of the source world afterwards.
    b2Body* Template(const b2Body& source);

private:
    b2Body* Make(const b2Body& source, bool record);
    template <class Def>
    b2Joint* Remember(const b2Joint& source, const Def& def);

    std::unique_ptr<b2World> _world;
    std::unordered_map<const b2Body*, b2Body*> _bodies;
    std::unordered_map<const b2Fixture*, b2Fixture*> _fixtures;
    std::unordered_map<const b2Joint*, b2Joint*> _joints;
    // How each copied joint was made, so it can be made again.
    std::unordered_map<const b2Joint*, std::function<b2Joint*()>> _remakes;
};

} // namespace KarvoBench
