#pragma once
#include "runtime/physics/joint_2d.h"
#include "runtime/physics/physics_types.h"

namespace Runtime {

/// A pin between two bodies (Box2D revolute joint) with optional angle limits and motor.
/// Angles are this body's relative to the connected one, degrees, 0 at the pose it was made in.
class HingeJoint2D : public Joint2D {
public:
    /// Whether the motor drives the hinge.
    bool useMotor() const { return _useMotor; }
    void SetUseMotor(bool use);
    /// Speed in degrees per second (counter-clockwise positive) and the most torque, N·m.
    JointMotor2D motor() const { return _motor; }
    void SetMotor(JointMotor2D motor);
    /// Whether the angle is held within limits().
    bool useLimits() const { return _useLimits; }
    void SetUseLimits(bool use);
    /// Degrees; min above max is swapped.
    JointAngleLimits2D limits() const { return _limits; }
    void SetLimits(JointAngleLimits2D limits);

    /// Current relative angle, degrees (0 before the joint is made).
    float jointAngle() const;
    /// Current relative speed, degrees per second.
    float jointSpeed() const;

protected:
    b2Joint* CreateNative(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) override;

private:
    bool _useMotor = false;
    bool _useLimits = false;
    JointMotor2D _motor;
    JointAngleLimits2D _limits;
};

} // namespace Runtime
