#pragma once
#include "runtime/animation/animator.h"
#include "runtime/core/ref.h"

namespace RagdollCreatures {

class RagdollLimb;

/// Procedural leg pose of one animator state: writes the four leg limbs' muscle targets
/// (degrees, 0 = hanging straight down, positive swings the foot toward +x). Arms are left to
/// the arm aiming. Main thread only.
class LegPoseBehaviour : public Runtime::StateMachineBehaviour {
public:
    enum class Pose { Stand, Walk, Sit };

    /// `direction` +1 faces right, −1 left (ignored for Stand).
    LegPoseBehaviour(Pose pose, float direction);

    Runtime::Ref<RagdollLimb> upperLegL;
    Runtime::Ref<RagdollLimb> lowerLegL;
    Runtime::Ref<RagdollLimb> upperLegR;
    Runtime::Ref<RagdollLimb> lowerLegR;

    // Tuning.
    /// Seconds per full stride (both legs).
    float walkCycleSeconds = 0.55F;
    /// Thigh swing either side of straight down, degrees.
    float walkThighSwing = 32.0F;
    /// Most knee bend while a leg swings forward, degrees.
    float walkKneeBend = 45.0F;
    /// Thigh angle toward the facing side in the sit pose, degrees.
    float sitThigh = 75.0F;
    /// Shin angle (behind the knee) in the sit pose, degrees.
    float sitShin = -15.0F;
    /// Spread of the straight legs when standing, degrees (left foot toward −x, right toward +x).
    float standSpread = 0.0F;

    Pose pose() const { return _pose; }
    float direction() const { return _direction; }

    void OnStateEnter(Runtime::Animator& animator) override;
    void OnStateUpdate(Runtime::Animator& animator, float stateTime) override;

private:
    void Apply(float stateTime);

    Pose _pose;
    float _direction;
};

} // namespace RagdollCreatures
