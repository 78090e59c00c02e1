#pragma once
#include "runtime/physics/joint_2d.h"

namespace Runtime {

/// Holds this body at its pose relative to the connected body (Box2D weld joint); with a
/// frequency above 0 the angle is sprung instead of rigid.
class FixedJoint2D : public Joint2D {
public:
    /// Hz; 0 is rigid. Applies when the joint is next made.
    float frequency() const { return _frequency; }
    void SetFrequency(float hertz);
    /// Damping of the sprung angle, 0 to 1 (critical).
    float dampingRatio() const { return _dampingRatio; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateNative(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) override;

private:
    float _frequency = 0.0F;
    float _dampingRatio = 0.0F;
};

} // namespace Runtime
