/*
 * Feeds a joystick's direction into the inherited locomotion and its fire event into OnFire,
 * keeping each subscription so that OnDisable can undo it.
 */
#include "game/controller/player_controller.h"

#include "game/entities/ragdoll.h"
#include "game/ui/joystick.h"

namespace Karvo::Controller {

void PlayerController::SetJoystick(Joystick* controller) {
    _joyStick = controller;
    if (controller == nullptr) {
        return;
    }
    // The listener can outlive this controller, so it holds a Ref and checks it on each call.
    const Runtime::Ref<PlayerController> self(this);
    const int id = controller->onFire.AddListener([self] {
        if (PlayerController* c = self.get()) {
            c->OnFire();
        }
    });
    _subscriptions.emplace_back(controller, id);
}

void PlayerController::Update() { ReadStick(); }

void PlayerController::FixedUpdate() {
    // Must come before the base step, which steers by moveVector.
    ReadStick();
    RagdollController::FixedUpdate();
}

void PlayerController::ReadStick() {
    const Ragdoll* fighter = ragdoll.get();
    const Joystick* stick = _joyStick.get();
    if (fighter != nullptr && fighter->IsAlive() && stick != nullptr) {
        moveVector = stick->Direction();
    }
}

void PlayerController::OnDisable() {
    for (const auto& [stick, id] : _subscriptions) {
        // A joystick that is already gone needs no unsubscribing.
        if (Joystick* joystick = stick.get()) {
            joystick->onFire.RemoveListener(id);
        }
    }
    _subscriptions.clear();
}

} // namespace Karvo::Controller
