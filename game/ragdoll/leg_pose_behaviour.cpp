#include "game/ragdoll/leg_pose_behaviour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/ragdoll/ragdoll_limb.h"

namespace RagdollCreatures {

namespace {

void Set(const Runtime::Ref<RagdollLimb>& limb, float degrees) {
    if (RagdollLimb* l = limb.get()) {
        l->muscleRotation = degrees;
    }
}

} // namespace

LegPoseBehaviour::LegPoseBehaviour(Pose pose, float direction) : _pose(pose), _direction(direction < 0.0F ? -1.0F : 1.0F) {}

void LegPoseBehaviour::OnStateEnter(Runtime::Animator& /*animator*/) { Apply(0.0F); }

void LegPoseBehaviour::OnStateUpdate(Runtime::Animator& /*animator*/, float stateTime) { Apply(stateTime); }

void LegPoseBehaviour::Apply(float stateTime) {
    switch (_pose) {
    case Pose::Stand:
        Set(upperLegL, -standSpread);
        Set(lowerLegL, -standSpread);
        Set(upperLegR, standSpread);
        Set(lowerLegR, standSpread);
        break;
    case Pose::Sit:
        Set(upperLegL, sitThigh * _direction);
        Set(lowerLegL, sitShin * _direction);
        Set(upperLegR, sitThigh * _direction);
        Set(lowerLegR, sitShin * _direction);
        break;
    case Pose::Walk: {
        const float cycle = std::max(walkCycleSeconds, 0.05F);
        const float phase = 2.0F * std::numbers::pi_v<float> * std::fmod(stateTime, cycle) / cycle;
        // Legs half a stride apart; a knee bends (foot trails) while its thigh swings forward.
        const auto leg = [&](float p, const Runtime::Ref<RagdollLimb>& upper, const Runtime::Ref<RagdollLimb>& lower) {
            const float thigh = walkThighSwing * std::sin(p);
            const float bend = walkKneeBend * std::max(0.0F, std::cos(p));
            Set(upper, thigh * _direction);
            Set(lower, (thigh - bend) * _direction);
        };
        leg(phase, upperLegL, lowerLegL);
        leg(phase + std::numbers::pi_v<float>, upperLegR, lowerLegR);
        break;
    }
    }
}

} // namespace RagdollCreatures
