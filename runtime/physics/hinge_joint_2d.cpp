/*
 * Drives a Box2D revolute joint from settings kept in degrees, which are converted to radians
 * whenever they go to Box2D. Each setter stores its value and then patches the live joint, if
 * there is one, so the joint need not be made again. CreateNative reads the same stored values, so
 * settings made before the joint exists are not lost.
 */
#include "runtime/physics/hinge_joint_2d.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/math_util.h"
#include "runtime/physics/box2d_convert.h"

namespace Runtime {
namespace {

// A non-finite speed becomes 0, which makes an enabled motor act as a brake up to its torque
// limit.
JointMotor2D Sanitized(JointMotor2D m) {
    if (!std::isfinite(m.motorSpeed)) {
        m.motorSpeed = 0.0F;
    }
    m.maxMotorTorque = std::isfinite(m.maxMotorTorque) ? std::max(0.0F, m.maxMotorTorque) : 0.0F;
    return m;
}

// Bad ends become 0 before the order is checked: min = NaN with max = -20 ends as -20 to 0.
JointAngleLimits2D Sanitized(JointAngleLimits2D l) {
    if (!std::isfinite(l.min)) {
        l.min = 0.0F;
    }
    if (!std::isfinite(l.max)) {
        l.max = 0.0F;
    }
    // Box2D asserts lower ≤ upper.
    if (l.min > l.max) {
        std::swap(l.min, l.max);
    }
    return l;
}

} // namespace

void HingeJoint2D::SetUseMotor(bool use) {
    _useMotor = use;
    // The cast holds because CreateNative makes nothing but revolute joints.
    if (auto* j = static_cast<b2RevoluteJoint*>(existing())) {
        j->EnableMotor(use);
        j->GetBodyB()->SetAwake(true);
    }
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    _motor = Sanitized(motor);
    if (auto* j = static_cast<b2RevoluteJoint*>(existing())) {
        j->SetMotorSpeed(_motor.motorSpeed * Mathf::Deg2Rad);
        j->SetMaxMotorTorque(_motor.maxMotorTorque);
    }
}

void HingeJoint2D::SetUseLimits(bool use) {
    _useLimits = use;
    if (auto* j = static_cast<b2RevoluteJoint*>(existing())) {
        j->EnableLimit(use);
    }
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    _limits = Sanitized(limits);
    if (auto* j = static_cast<b2RevoluteJoint*>(existing())) {
        j->SetLimits(_limits.min * Mathf::Deg2Rad, _limits.max * Mathf::Deg2Rad);
    }
}

float HingeJoint2D::jointAngle() const {
    const auto* j = static_cast<const b2RevoluteJoint*>(existing());
    return j != nullptr ? j->GetJointAngle() * Mathf::Rad2Deg : 0.0F;
}

float HingeJoint2D::jointSpeed() const {
    const auto* j = static_cast<const b2RevoluteJoint*>(existing());
    return j != nullptr ? j->GetJointSpeed() * Mathf::Rad2Deg : 0.0F;
}

b2Joint* HingeJoint2D::CreateNative(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) {
    b2RevoluteJointDef def;
    FillCommon(def, connected, own);
    def.localAnchorA = ToB2(frame.localAnchorA);
    def.localAnchorB = ToB2(frame.localAnchorB);
    // Box2D subtracts this from the relative angle, so a hinge made at 40° reads 0, and limits of
    // -10 to 10 allow 30° to 50°.
    def.referenceAngle = frame.referenceAngle;
    def.enableLimit = _useLimits;
    def.lowerAngle = _limits.min * Mathf::Deg2Rad;
    def.upperAngle = _limits.max * Mathf::Deg2Rad;
    def.enableMotor = _useMotor;
    def.motorSpeed = _motor.motorSpeed * Mathf::Deg2Rad;
    def.maxMotorTorque = _motor.maxMotorTorque;
    return world.CreateJoint(&def);
}

} // namespace Runtime
