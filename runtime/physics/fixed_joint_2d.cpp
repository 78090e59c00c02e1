/*
 * Makes a Box2D weld joint from the frame that Joint2D::TryCreate works out; both setters go
 * through MarkDirty, so a new value applies when the joint is next made.
 */
#include "runtime/physics/fixed_joint_2d.h"

#include <algorithm>
#include <cmath>

#include "runtime/physics/box2d_convert.h"

namespace Runtime {

void FixedJoint2D::SetFrequency(float hertz) {
    _frequency = std::isfinite(hertz) ? std::max(0.0F, hertz) : 0.0F;
    MarkDirty();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    _dampingRatio = std::isfinite(ratio) ? std::max(0.0F, ratio) : 0.0F;
    MarkDirty();
}

b2Joint* FixedJoint2D::CreateNative(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) {
    b2WeldJointDef def;
    FillCommon(def, connected, own);
    def.localAnchorA = ToB2(frame.localAnchorA);
    def.localAnchorB = ToB2(frame.localAnchorB);
    def.referenceAngle = frame.referenceAngle;
    // At 0 the definition keeps its default zero stiffness, which Box2D solves as a rigid angle.
    if (_frequency > 0.0F) {
        b2AngularStiffness(def.stiffness, def.damping, _frequency, _dampingRatio, &connected, &own);
    }
    return world.CreateJoint(&def);
}

} // namespace Runtime
