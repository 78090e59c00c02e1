#pragma once
#include "runtime/physics/joint_2d.h"

namespace Runtime {

/// A spring between the two anchors (Box2D distance joint). Frequency 0 makes it a rigid rod.
class SpringJoint2D : public Joint2D {
public:
    /// Rest length, metres; with autoConfigureDistance it is the anchors' distance when made.
    float distance() const { return _distance; }
    void SetDistance(float metres);
    /// True: the rest length is measured when the joint is made.
    bool autoConfigureDistance() const { return _autoDistance; }
    void SetAutoConfigureDistance(bool automatic);
    /// Hz; 0 is rigid.
    float frequency() const { return _frequency; }
    void SetFrequency(float hertz);
    /// 0 oscillates freely, 1 is critically damped.
    float dampingRatio() const { return _dampingRatio; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateNative(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) override;

private:
    float _distance = 1.0F;
    bool _autoDistance = true;
    float _frequency = 1.0F;
    float _dampingRatio = 0.0F;
};

} // namespace Runtime
