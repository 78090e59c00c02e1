#pragma once

namespace Runtime {

/// How a body moves: by forces (Dynamic), only by its velocity (Kinematic) or not at all (Static).
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// How AddForce and AddTorque values are read: a force over the coming step, or an instant impulse.
enum class ForceMode2D { Force, Impulse };

/// Discrete lets fast bodies pass through thin dynamic bodies; Continuous sweeps them (costs more).
enum class CollisionDetectionMode2D { Discrete, Continuous };

/// Whether a body may fall asleep when it comes to rest, and how it starts.
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

/// A joint motor: target speed in degrees per second and the most torque (N·m) it may use.
struct JointMotor2D {
    /// Degrees per second.
    float motorSpeed = 0.0F;
    /// N·m.
    float maxMotorTorque = 10000.0F;
};

/// Hinge limits in degrees, relative to the angle between the bodies when the joint was made.
struct JointAngleLimits2D {
    /// Lowest angle, degrees.
    float min = 0.0F;
    /// Highest angle, degrees.
    float max = 359.0F;
};

/// A wheel's spring: frequency in Hz (0 locks the axis), damping ratio, axis angle in world degrees.
struct JointSuspension2D {
    /// 0 bounces, 1 is critically damped.
    float dampingRatio = 0.7F;
    /// Spring frequency, Hz; 0 locks the axis.
    float frequency = 2.0F;
    /// Axis direction, world degrees (90: vertical).
    float angle = 90.0F;
};

} // namespace Runtime
