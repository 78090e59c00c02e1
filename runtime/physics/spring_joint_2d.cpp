/*
 * Builds a Box2D distance joint that acts as a spring or, at frequency 0, as a rod. Setters store
 * cleaned values and mark the joint dirty; CreateNative reads them.
 */
#include "runtime/physics/spring_joint_2d.h"

#include <algorithm>
#include <cmath>

#include "runtime/physics/box2d_convert.h"

namespace Runtime {

void SpringJoint2D::SetDistance(float metres) {
    // A non-finite length keeps the old one, yet automatic measuring is still switched off.
    _distance = std::isfinite(metres) ? std::max(b2_linearSlop, metres) : _distance;
    _autoDistance = false;
    MarkDirty();
}

void SpringJoint2D::SetAutoConfigureDistance(bool automatic) {
    _autoDistance = automatic;
    MarkDirty();
}

void SpringJoint2D::SetFrequency(float hertz) {
    _frequency = std::isfinite(hertz) ? std::max(0.0F, hertz) : 0.0F;
    MarkDirty();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    _dampingRatio = std::isfinite(ratio) ? std::max(0.0F, ratio) : 0.0F;
    MarkDirty();
}

b2Joint* SpringJoint2D::CreateNative(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) {
    b2DistanceJointDef def;
    FillCommon(def, connected, own);
    def.localAnchorA = ToB2(frame.localAnchorA);
    def.localAnchorB = ToB2(frame.localAnchorB);
    if (_autoDistance) {
        // Stored back so that distance() reports the measured length; each creation in automatic
        // mode measures again.
        _distance = std::max(b2_linearSlop, (frame.worldAnchorA - frame.worldAnchorB).magnitude());
    }
    def.length = _distance;
    if (_frequency > 0.0F) {
        // Stiffness and damping depend on both bodies' masses at this moment. The wide limits
        // leave the length to the spring alone.
        b2LinearStiffness(def.stiffness, def.damping, _frequency, _dampingRatio, &connected, &own);
        def.minLength = 0.0F;
        def.maxLength = b2_maxFloat;
    } else {
        // Equal limits hold the length fixed, making the rod.
        def.minLength = _distance;
        def.maxLength = _distance;
    }
    return world.CreateJoint(&def);
}

} // namespace Runtime
