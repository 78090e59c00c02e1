/*
 * Computes target angles for two legs and writes them to the limbs as muscle targets, leaving the
 * movement itself to the limbs. Entering the state applies the pose at time 0 and each update
 * applies it again at the current state time. Stand and Sit are constant, while Walk derives a
 * foot position from the time and solves hip and knee angles from it.
 */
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

// The direction is reduced to its sign so that it can mirror angles without scaling them; 0 counts
// as right.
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
        // These limits keep the divisions by cycle, stance and 1 - stance away from zero.
        const float cycle = std::max(walkCycleSeconds, 0.05F);
        const float stance = std::clamp(walkStanceShare, 0.05F, 0.95F);
        // Each foot slides back along the ground under the hip, then swings forward raised; the
        // legs are half a cycle apart. The knee (ahead of the foot) solves the foot's place.
        const auto leg = [&](float t, const Runtime::Ref<RagdollLimb>& upper, const Runtime::Ref<RagdollLimb>& lower) {
            // Only the fraction of the cycle counts: t = 2.7 gives u = 0.7.
            const float u = t - std::floor(t);
            float x = 0.0F;
            float lift = 0.0F;
            if (u < stance) {
                // With stride 0.5 and stance 0.75, x runs from 0.5 at u = 0 through 0 at 0.375 to
                // -0.5 at 0.75.
                x = walkStride * (1.0F - 2.0F * u / stance);
            } else {
                const float s = (u - stance) / (1.0F - stance);
                // The cosine starts at -walkStride and ends at +walkStride, where the stance
                // begins, so the foot doesn't jump at either hand-over.
                x = -walkStride * std::cos(std::numbers::pi_v<float> * s);
                lift = walkLift * std::sin(std::numbers::pi_v<float> * s);
            }
            const float y = walkHipHeight - lift;
            // The upper limit keeps the knee slightly bent, and the lower one prevents a division
            // by zero below.
            const float reach = std::clamp(std::hypot(x, y), 1e-3F, (thighLength + shinLength) * 0.999F);
            // x comes first because the angle is measured from straight down, not from the x axis.
            const float toFoot = std::atan2(x, y);
            // Law of cosines: the thigh's angle off the hip-foot line, and the shin's.
            const float thigh = std::max(thighLength, 1e-3F);
            const float shin = std::max(shinLength, 1e-3F);
            // With both lengths 0.8 and the foot 1.45 straight below, the cosine is about 0.906,
            // so the thigh goes to about +25 degrees and the shin to -25.
            const float cosThigh = (thigh * thigh + reach * reach - shin * shin) / (2.0F * thigh * reach);
            const float cosShin = (shin * shin + reach * reach - thigh * thigh) / (2.0F * shin * reach);
            const float toDegrees = 180.0F / std::numbers::pi_v<float>;
            Set(upper, (toFoot + std::acos(std::clamp(cosThigh, -1.0F, 1.0F))) * toDegrees * _direction);
            Set(lower, (toFoot - std::acos(std::clamp(cosShin, -1.0F, 1.0F))) * toDegrees * _direction);
        };
        const float t = stateTime / cycle;
        leg(t, upperLegL, lowerLegL);
        leg(t + 0.5F, upperLegR, lowerLegR);
        break;
    }
    }
}

} // namespace RagdollCreatures
