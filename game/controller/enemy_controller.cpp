/*
 * Each frame turns the positions of two living fighters into a movement direction, sometimes a
 * sideways impulse, and a timed shot.
 */
#include "game/controller/enemy_controller.h"

#include "game/controller/follow_player.h"
#include "game/entities/ragdoll.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"

namespace Karvo::Controller {

using Runtime::Vector2;

void EnemyController::Update() {
    const Ragdoll* self = ragdoll.get();
    const Ragdoll* opponent = _player.get();
    if (self == nullptr || opponent == nullptr || !self->IsAlive() || !opponent->IsAlive()) {
        return;
    }
    const Runtime::Transform* mine = self->Location();
    const Runtime::Transform* theirs = opponent->Location();
    if (mine == nullptr || theirs == nullptr) {
        return;
    }
    const Vector2 direction = FollowPlayer::GetDirection(theirs->position(), mine->position(), self->Rules().mode);
    moveVector = direction;
    // When the rule has just raised the flag, x is -1 or 1, so the impulse is 500 N·s to one side;
    // clearing the flag here keeps one request from giving two impulses.
    if (FollowPlayer::forceX) {
        FollowPlayer::forceX = false;
        AddForce({direction.x * kSideStepImpulse, 0.0F});
    }
    timeFireProcess += Runtime::Time::deltaTime();
    // Only a shot resets the timer, so an opponent who comes into range after a long chase is
    // fired at on that same frame.
    if (timeFireProcess > timeToFire && Vector2::Distance(theirs->position(), mine->position()) <= kFireRange) {
        timeFireProcess = 0.0F;
        OnFire();
    }
}

} // namespace Karvo::Controller
