#include "game/controller/limb_gravity.h"

#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/physics/rigidbody_2d.h"

namespace Karvo::Controller {
namespace {
// What critically damped smoothing toward 0 leaves after one step when its smoothing time is the step.
constexpr float kFeetDamping = 15.0F / 34.0F;
} // namespace

void DampFeetAndSetGravity(RagdollCreatures::RagdollCreature& body, bool grounded, const LocomotionTuning& tuning) {
    for (const auto& ref : body.ragdollLimbs) {
        const RagdollCreatures::RagdollLimb* limb = ref.get();
        Runtime::Rigidbody2D* rb = limb != nullptr ? limb->rigidbody.get() : nullptr;
        if (rb == nullptr) {
            continue;
        }
        const Runtime::Vector2 v = rb->velocity();
        if (tuning.isSmootherWalking && grounded && limb->isMuscleActive && limb->isActiveGroundDetection) {
            rb->SetVelocity({v.x, v.y * kFeetDamping});
        }
        // The gravity choice reads the velocity before this step's damping: damping only scales
        // it, so the sign (all that matters here) is the same.
        if (grounded) {
            rb->SetGravityScale(tuning.groundGravityScale);
        } else if (v.y < 0.0F) {
            rb->SetGravityScale(tuning.fallGravityScale);
        } else if (v.y > 0.0F) {
            rb->SetGravityScale(tuning.jumpGravityScale);
        }
    }
}

} // namespace Karvo::Controller
