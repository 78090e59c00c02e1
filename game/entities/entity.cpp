/*
 * Flips the alive flag; a repeated Kill changes nothing, and Resurrect reports whether it did.
 */
#include "game/entities/entity.h"

namespace Engine::Entities {

void Entity::Kill(bool /*trigger*/) {
    if (_isAlive) {
        _isAlive = false;
    }
}

bool Entity::Resurrect() {
    if (_isAlive) {
        return false;
    }
    _isAlive = true;
    return true;
}

} // namespace Engine::Entities
