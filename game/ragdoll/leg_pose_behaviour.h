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
    /// Seconds per full stride (both legs): a quick scurry, the feet slide at full speed anyway.
    float walkCycleSeconds = 0.22F;
    /// Share of the cycle a foot spends on the ground; above one half both feet are down at the
    /// hand-over, so some foot always touches and the body keeps counting as grounded.
    float walkStanceShare = 0.75F;
    /// Foot travel either side of the hip, world units.
    float walkStride = 0.5F;
    /// Height of the swinging foot at mid-swing, world units.
    float walkLift = 0.2F;
    /// Hip-to-foot height held by the standing foot, world units: short of the straight leg so
    /// the knee can keep the foot at one height while it sweeps under the hip.
    float walkHipHeight = 1.45F;
    /// Thigh and shin lengths (joint to joint and joint to foot), world units.
    float thighLength = 0.8F;
    float shinLength = 0.8F;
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
