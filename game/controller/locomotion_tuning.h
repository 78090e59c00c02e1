#pragma once

namespace Karvo::Controller {

/// The walking and jumping tuning both fighter controllers share, in declaration order; a fighter
/// template may override any of them.
struct LocomotionTuning {
    /// Target horizontal speed on the ground, units per second.
    int movementSpeed = 18;
    /// Rate at which the centre's horizontal velocity approaches the target, per second.
    int movementLerpFactor = 25;
    /// Target horizontal speed while not grounded.
    int jumpMovementSpeed = 8;
    /// Minimum seconds between jumps (kit controller only).
    float jumpDelay = 0.75F;
    /// Game time of the last jump, seconds (kit controller only).
    float lastJumpTime = 0.0F;
    /// Upward impulse of a jump and of the hole bounce, N·s.
    int jumpForce = 200;
    /// Gravity scale of a limb moving up while not grounded.
    float jumpGravityScale = 2.0F;
    /// Gravity scale of a limb moving down while not grounded.
    float fallGravityScale = 2.0F;
    /// Gravity scale of every limb while grounded.
    float groundGravityScale = 0.5F;
    /// Every limb's vertical velocity is cleared before a jump (kit controller only).
    bool isRemoveYVelocityBeforeJumping = true;
    /// Every limb's horizontal velocity is cleared when the stick turns against the motion (kit
    /// controller only; the fighters' controller always does it).
    bool isRemoveXVelocityBeforeDirectionSwitch = true;
    /// Damps the feet's vertical velocity while grounded.
    bool isSmootherWalking = false;
};

} // namespace Karvo::Controller
