/*
 * Holds the direction rule for CPU fighters and places the aim target on the opponent.
 * EnemyController steers by the rule's result and acts on the forceX flag it leaves behind.
 */
#include "game/controller/follow_player.h"

#include <cmath>

#include "game/entities/ragdoll.h"
#include "game/manager/level_manager.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"

namespace Karvo::Controller {

using Karvo::Manager::LevelManager;
using Runtime::Vector2;

Vector2 FollowPlayer::GetDirection(Vector2 playerPosition, Vector2 myPosition, LevelManager::GameMode mode) {
    Vector2 v = (playerPosition - myPosition).normalized();
    if (mode == LevelManager::GameMode::Campaign) {
        return v;
    }
    // For an opponent straight above, (0, 1) becomes (-1, 1) and the flag goes up; a second call
    // with the flag still set returns (0, 1) and lowers it.
    if (std::abs(v.x) < kAlignedX && !forceX) {
        v.x = v.x <= 0.0F ? -1.0F : 1.0F;
        forceX = true;
    } else {
        forceX = false;
    }
    return v;
}

void FollowPlayer::Update() {
    const Ragdoll* opponent = _player.get();
    if (!Active() || opponent == nullptr || !opponent->IsAlive()) {
        return;
    }
    // The target sits under the anchor, so the anchor must move first; moving it afterwards would
    // drag the target off the opponent.
    FollowHead();
    const Runtime::Transform* target = opponent->Location();
    const Ragdoll* owner = me.get();
    const Runtime::Transform* mine = owner != nullptr ? owner->Location() : nullptr;
    if (target == nullptr) {
        return;
    }
    if (mine != nullptr) {
        GetDirection(target->position(), mine->position(), owner->Rules().mode);
    }
    transform().SetPosition(target->position());
}

} // namespace Karvo::Controller
