/*
 * Builds a Box2D wheel joint with a motor and a sprung axis. Motor changes go straight to a live
 * joint, while suspension changes mark it dirty because CreateNative derives the axis and
 * stiffness. Settings are stored either way, so they can be made before the joint exists. Angles
 * and speeds are degrees here and radians in Box2D.
 */
#include "runtime/physics/wheel_joint_2d.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/math_util.h"
#include "runtime/physics/box2d_convert.h"

namespace Runtime {

void WheelJoint2D::SetUseMotor(bool use) {
    _useMotor = use;
    if (auto* j = static_cast<b2WheelJoint*>(existing())) {
        j->EnableMotor(use);
        // A sleeping body is not solved, so the motor change would not show until something woke
        // it.
        j->GetBodyB()->SetAwake(true);
    }
}

void WheelJoint2D::SetMotor(JointMotor2D motor) {
    _motor.motorSpeed = std::isfinite(motor.motorSpeed) ? motor.motorSpeed : 0.0F;
    // A negative or non-finite torque becomes 0, which leaves the motor without force.
    _motor.maxMotorTorque = std::isfinite(motor.maxMotorTorque) ? std::max(0.0F, motor.maxMotorTorque) : 0.0F;
    if (auto* j = static_cast<b2WheelJoint*>(existing())) {
        j->SetMotorSpeed(_motor.motorSpeed * Mathf::Deg2Rad);
        j->SetMaxMotorTorque(_motor.maxMotorTorque);
    }
}

void WheelJoint2D::SetSuspension(JointSuspension2D suspension) {
    _suspension.frequency = std::isfinite(suspension.frequency) ? std::max(0.0F, suspension.frequency) : 0.0F;
    _suspension.dampingRatio = std::isfinite(suspension.dampingRatio) ? std::max(0.0F, suspension.dampingRatio) : 0.0F;
    // A non-finite angle falls back to 90, a vertical axis in world space.
    _suspension.angle = std::isfinite(suspension.angle) ? suspension.angle : 90.0F;
    MarkDirty();
}

// Reads 0 while no native joint exists.
float WheelJoint2D::jointTranslation() const {
    const auto* j = static_cast<const b2WheelJoint*>(existing());
    return j != nullptr ? j->GetJointTranslation() : 0.0F;
}

float WheelJoint2D::jointSpeed() const {
    const auto* j = static_cast<const b2WheelJoint*>(existing());
    return j != nullptr ? j->GetJointAngularSpeed() * Mathf::Rad2Deg : 0.0F;
}

b2Joint* WheelJoint2D::CreateNative(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) {
    b2WheelJointDef def;
    FillCommon(def, connected, own);
    def.localAnchorA = ToB2(frame.localAnchorA);
    def.localAnchorB = ToB2(frame.localAnchorB);
    // The axis is given in world degrees; Box2D keeps it in body A's frame.
    const float axis = _suspension.angle * Mathf::Deg2Rad - frame.angleA;
    // With a suspension angle of 90 degrees and body A turned by 30, the local axis points at 60
    // degrees. It then turns along with body A.
    def.localAxisA.Set(std::cos(axis), std::sin(axis));
    def.enableMotor = _useMotor;
    def.motorSpeed = _motor.motorSpeed * Mathf::Deg2Rad;
    def.maxMotorTorque = _motor.maxMotorTorque;
    if (_suspension.frequency > 0.0F) {
        b2LinearStiffness(def.stiffness, def.damping, _suspension.frequency, _suspension.dampingRatio, &connected, &own);
    } else {
        // Box2D's default stiffness of 0 lets the wheel slide freely; no spring means a locked axis.
        def.enableLimit = true;
        // Equal limits at 0 pin the wheel to its anchor along the axis.
        def.lowerTranslation = 0.0F;
        def.upperTranslation = 0.0F;
    }
    return world.CreateJoint(&def);
}

} // namespace Runtime
