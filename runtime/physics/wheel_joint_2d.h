#pragma once
#include "runtime/physics/joint_2d.h"
#include "runtime/physics/physics_types.h"

namespace Runtime {

/// A wheel on a sprung axis (Box2D wheel joint): this body turns freely about the anchor and
/// slides along the suspension axis against a spring; the motor turns it relative to the
/// connected body. A suspension frequency of 0 locks the axis (no slide).
class WheelJoint2D : public Joint2D {
public:
    /// Whether the motor turns the wheel.
    bool useMotor() const { return _useMotor; }
    void SetUseMotor(bool use);
    /// Speed in degrees per second (counter-clockwise positive) and the most torque, N·m.
    JointMotor2D motor() const { return _motor; }
    void SetMotor(JointMotor2D motor);
    /// The spring; changes apply when the joint is next made (after a body or anchor change).
    JointSuspension2D suspension() const { return _suspension; }
    void SetSuspension(JointSuspension2D suspension);

    /// Slide along the axis from the rest point, metres.
    float jointTranslation() const;
    /// Turning speed relative to the connected body, degrees per second.
    float jointSpeed() const;

protected:
    b2Joint* CreateNative(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) override;

private:
    bool _useMotor = false;
    JointMotor2D _motor;
    JointSuspension2D _suspension;
};

} // namespace Runtime
