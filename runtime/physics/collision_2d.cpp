/*
 * Shortcuts to the other collider's object and transform; both dereference `collider` unchecked,
 * so it must be set.
 */
#include "runtime/physics/collision_2d.h"

#include "runtime/core/game_object.h"
#include "runtime/physics/collider_2d.h"

namespace Runtime {

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }

Transform& Collision2D::transform() const { return collider->transform(); }

} // namespace Runtime
