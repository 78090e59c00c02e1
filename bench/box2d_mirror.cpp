/*
 * Rebuilds the bodies, fixtures and supported joints of a Box2D world in a second world, from
 * values read through the source's getters. The constructor does this once; later changes to the
 * source are not followed. Maps from source pointers to copies serve the Copy lookups, and a map
 * of stored definitions lets Remake build a joint again. User data is not carried over.
 */
#include "bench/box2d_mirror.h"

namespace KarvoBench {

Box2DMirror::Box2DMirror(b2World& source) : _world(std::make_unique<b2World>(source.GetGravity())) {
    for (const b2Body* b = source.GetBodyList(); b != nullptr; b = b->GetNext()) {
        _bodies.emplace(b, Make(*b, true));
    }
    // Bodies come first because CopyJoint looks both ends of a joint up in _bodies.
    for (b2Joint* j = source.GetJointList(); j != nullptr; j = j->GetNext()) {
        CopyJoint(*j);
    }
}

// Adds a further body with the source's current state but records it in no map, so Copy still
// gives the one made by the constructor. It is enabled even if the source is not.
b2Body* Box2DMirror::Spawn(const b2Body& source) {
    b2Body* made = Make(source, false);
    made->SetEnabled(true);
    return made;
}

b2Body* Box2DMirror::Template(const b2Body& source) {
    b2Body* made = Make(source, false);
    made->SetEnabled(false);
    return made;
}

// Builds the joint from the definition stored when it was first copied, so the source joint is not
// read, but both mirror bodies must still exist. Copy then returns the new joint; an earlier one
// is not destroyed here. A source never copied gives null.
b2Joint* Box2DMirror::Remake(const b2Joint* source) {
    const auto it = _remakes.find(source);
    if (it == _remakes.end()) {
        return nullptr;
    }
    b2Joint* made = it->second();
    _joints[source] = made;
    return made;
}

b2Body* Box2DMirror::Make(const b2Body& b, bool record) {
    b2BodyDef def;
    def.type = b.GetType();
    def.position = b.GetPosition();
    def.angle = b.GetAngle();
    def.linearVelocity = b.GetLinearVelocity();
    def.angularVelocity = b.GetAngularVelocity();
    def.linearDamping = b.GetLinearDamping();
    def.angularDamping = b.GetAngularDamping();
    def.allowSleep = b.IsSleepingAllowed();
    def.awake = b.IsAwake();
    def.fixedRotation = b.IsFixedRotation();
    def.bullet = b.IsBullet();
    def.enabled = b.IsEnabled();
    def.gravityScale = b.GetGravityScale();
    b2Body* copy = _world->CreateBody(&def);
    for (const b2Fixture* f = b.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape(); // CreateFixture clones it
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        b2Fixture* made = copy->CreateFixture(&fd);
        if (record) {
            _fixtures.emplace(f, made);
        }
    }
    // Comes after the fixtures, since adding a fixture with density recomputes the mass from the
    // shapes and would overwrite a mass set by hand on the source.
    if (def.type == b2_dynamicBody) {
        b2MassData mass;
        b.GetMassData(&mass);
        copy->SetMassData(&mass);
    }
    return copy;
}

b2Body* Box2DMirror::Copy(const b2Body* source) const {
    const auto it = _bodies.find(source);
    return it == _bodies.end() ? nullptr : it->second;
}

b2Fixture* Box2DMirror::Copy(const b2Fixture* source) const {
    const auto it = _fixtures.find(source);
    return it == _fixtures.end() ? nullptr : it->second;
}

b2Joint* Box2DMirror::Copy(const b2Joint* source) const {
    const auto it = _joints.find(source);
    return it == _joints.end() ? nullptr : it->second;
}

// The definition keeps its concrete type and is captured by value, so the stored function owns all
// the fields; a copy as b2JointDef would drop those of the joint type. It also captures this, so
// the mirror must stay at its address.
template <class Def>
b2Joint* Box2DMirror::Remember(const b2Joint& source, const Def& def) {
    _remakes[&source] = [this, def] { return _world->CreateJoint(&def); };
    return _world->CreateJoint(&def);
}

b2Joint* Box2DMirror::CopyJoint(b2Joint& joint) {
    b2Body* a = Copy(joint.GetBodyA());
    b2Body* b = Copy(joint.GetBodyB());
    // A joint to a body without a copy is left out, and Remake gives null for it too.
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    auto common = [&](b2JointDef& def) {
        def.bodyA = a;
        def.bodyB = b;
        def.collideConnected = joint.GetCollideConnected();
    };
    b2Joint* made = nullptr;
    switch (joint.GetType()) {
    case e_revoluteJoint: {
        const auto& r = static_cast<const b2RevoluteJoint&>(joint);
        b2RevoluteJointDef def;
        common(def);
        // Anchors and angle are copied as stored. The definition's Initialize would derive them
        // from the bodies' present poses and lose any offset the joint is working against.
        def.localAnchorA = r.GetLocalAnchorA();
        def.localAnchorB = r.GetLocalAnchorB();
        def.referenceAngle = r.GetReferenceAngle();
        def.enableLimit = r.IsLimitEnabled();
        def.lowerAngle = r.GetLowerLimit();
        def.upperAngle = r.GetUpperLimit();
        def.enableMotor = r.IsMotorEnabled();
        def.motorSpeed = r.GetMotorSpeed();
        def.maxMotorTorque = r.GetMaxMotorTorque();
        made = Remember(joint, def);
        break;
    }
    case e_weldJoint: {
        const auto& w = static_cast<const b2WeldJoint&>(joint);
        b2WeldJointDef def;
        common(def);
        def.localAnchorA = w.GetLocalAnchorA();
        def.localAnchorB = w.GetLocalAnchorB();
        def.referenceAngle = w.GetReferenceAngle();
        def.stiffness = w.GetStiffness();
        def.damping = w.GetDamping();
        made = Remember(joint, def);
        break;
    }
    case e_wheelJoint: {
        const auto& w = static_cast<const b2WheelJoint&>(joint);
        b2WheelJointDef def;
        common(def);
        def.localAnchorA = w.GetLocalAnchorA();
        def.localAnchorB = w.GetLocalAnchorB();
        def.localAxisA = w.GetLocalAxisA();
        def.enableLimit = w.IsLimitEnabled();
        def.lowerTranslation = w.GetLowerLimit();
        def.upperTranslation = w.GetUpperLimit();
        def.enableMotor = w.IsMotorEnabled();
        def.motorSpeed = w.GetMotorSpeed();
        def.maxMotorTorque = w.GetMaxMotorTorque();
        def.stiffness = w.GetStiffness();
        def.damping = w.GetDamping();
        made = Remember(joint, def);
        break;
    }
    case e_distanceJoint: {
        const auto& d = static_cast<const b2DistanceJoint&>(joint);
        b2DistanceJointDef def;
        common(def);
        def.localAnchorA = d.GetLocalAnchorA();
        def.localAnchorB = d.GetLocalAnchorB();
        def.length = d.GetLength();
        def.minLength = d.GetMinLength();
        def.maxLength = d.GetMaxLength();
        def.stiffness = d.GetStiffness();
        def.damping = d.GetDamping();
        made = Remember(joint, def);
        break;
    }
    // Other joint types are not mirrored: made stays null, nothing is recorded, and both Copy and
    // Remake give null for them.
    default: break;
    }
    if (made != nullptr) {
        _joints[&joint] = made;
    }
    return made;
}

} // namespace KarvoBench
