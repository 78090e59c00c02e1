/*
 * Bounds a bullet's life by scheduling its destruction at start and requesting it at once on a
 * contact.
 */
#include "game/ragdoll/bullet.h"

#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"

namespace RagdollCreatures {

void Bullet::Start() { Runtime::Destroy(gameObject(), lifetime); }

void Bullet::OnCollisionEnter2D(const Runtime::Collision2D& /*collision*/) { Runtime::Destroy(gameObject()); }

} // namespace RagdollCreatures
