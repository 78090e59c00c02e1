/*
 * Switches the arm aiming off and lets a game-time timer restore it; the flag keeps a second hit
 * from starting another timer.
 */
#include "game/entities/stun_effect.h"

#include "runtime/core/game_loop.h"

namespace Engine::Components {

void StunEffect::SetStun() {
    if (_isStun) {
        return;
    }
    _isStun = true;
    if (Engine::Entities::ILimbIK* aiming = limbIK.get()) {
        aiming->SetActive(false);
    }
    Runtime::GameLoop::Current().timers().After(timeOfStun, Runtime::TimeKind::Game, *this, [this] {
        _isStun = false;
        // Looked up again because the reference may have become empty during the stun.
        if (Engine::Entities::ILimbIK* aiming = limbIK.get()) {
            aiming->SetActive(true);
        }
    });
}

} // namespace Engine::Components
