/*
 * Dashes the holder with a single impulse and leaves a timer to close the dash. Start finds the
 * holder's parts, Fire pauses the arm aiming, shows the trail and pushes, and EndDash reverses the
 * pause and hides the trail. The push goes through the locomotion, which is why that part is
 * required while the aiming and the trail are optional.
 */
#include "game/controller/force_move.h"

#include "game/controller/ragdoll_controller.h"
#include "game/entities/i_limb_ik.h"
#include "game/entities/ragdoll.h"
#include "runtime/core/errors.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"

namespace Karvo::Controller {

void ForceMove::Start() {
    // The fighter template completes the holder after its weapons: by the time a weapon is shown
    // and starts, the locomotion and the arm aiming are in place.
    if (!ragdollController) {
        ragdollController = gameObject().GetComponentInParent<RagdollController>();
    }
    if (!limbIK) {
        if (const Ragdoll* fighter = gameObject().GetComponentInParent<Ragdoll>()) {
            limbIK = fighter->limbIK;
        }
    }
    if (!ragdollController) {
        throw Runtime::Error("ForceMove on '" + gameObject().name() +
                             "' is not held by a fighter with a RagdollController: the lance cannot dash");
    }
}

void ForceMove::AddForce(Runtime::Vector2 force) {
    if (RagdollController* controller = ragdollController.get()) {
        controller->AddForce(force);
    }
}

// The trail starts hidden each time the weapon is enabled, whatever state it was left in.
void ForceMove::OnEnable() { ShowTrail(false); }

void ForceMove::Fire(Engine::Entities::WeaponType, Engine::Entities::FactionType, float) {
    if (!TryUse()) {
        return;
    }
    if (Engine::Entities::ILimbIK* aiming = limbIK.get()) {
        aiming->SetAiming(false);
    }
    if (Runtime::GameObject* trail = trailFire.get()) {
        // Placed before it is shown, so the trail does not first appear at an old position; it is
        // not moved again during the dash.
        trail->transform().SetPosition(transform().position());
    }
    ShowTrail(true);
    // With the weapon's up at (0, 1) and the default speed, the impulse is (0, -500).
    AddForce(transform().up() * -forceSpeed);
    Runtime::GameLoop::Current().timers().After(kDashSeconds, Runtime::TimeKind::Game, *this, [this] { EndDash(); });
}

void ForceMove::EndDash() {
    if (Engine::Entities::ILimbIK* aiming = limbIK.get()) {
        aiming->SetAiming(true);
    }
    EndUse();
    ShowTrail(false);
}

void ForceMove::ShowTrail(bool shown) {
    if (Runtime::GameObject* trail = trailFire.get()) {
        trail->SetActive(shown);
    }
}

} // namespace Karvo::Controller
