#pragma once
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace RagdollCreatures {

class RagdollCreature;

/// The ragdoll kit's simpler controller, steered by the keyboard (arrows or WASD) when a display
/// gives input, or by whoever writes `moveVector`. Every step it pulls the centre toward
/// moveVector.x × speed with no dead zone, and jumps while grounded at most every jumpDelay
/// seconds. No fall-out test, hip switching, sit pose, death handling or fire. Main thread only.
class RagdollCreatureController : public Runtime::Component {
public:
    /// Target horizontal speed on the ground, units per second.
    int movementSpeed = 18;
    /// Rate at which the centre's horizontal velocity approaches the target, per second.
    int movementLerpFactor = 25;
    /// Target horizontal speed while not grounded.
    int jumpMovementSpeed = 8;
    /// Minimum seconds between jumps.
    float jumpDelay = 0.75F;
    /// Game time of the last jump, seconds.
    float lastJumpTime = 0.0F;
    /// Jump impulse, N·s (also scaled by moveVector.x sideways).
    int jumpForce = 200;
    float jumpGravityScale = 2.0F;
    float fallGravityScale = 2.0F;
    float groundGravityScale = 0.5F;
    /// Every limb's vertical velocity is cleared before a jump.
    bool isRemoveYVelocityBeforeJumping = true;
    /// Every limb's horizontal velocity is cleared when the stick turns against the motion.
    bool isRemoveXVelocityBeforeDirectionSwitch = true;
    /// Damps the feet's vertical velocity while grounded.
    bool isSmootherWalking = false;
    /// The body on this object (found at creation when not set).
    Runtime::Ref<RagdollCreature> creature;
    /// Steering input, ±1 per axis.
    Runtime::Vector2 moveVector{};
    /// Read the keyboard into moveVector every frame (off: the vector is written by code).
    bool readKeyboard = true;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ReadKeyboard();
};

} // namespace RagdollCreatures
