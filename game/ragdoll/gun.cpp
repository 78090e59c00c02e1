/*
 * Spawns a bullet at the muzzle and sends it along the line from the gun's origin to that muzzle.
 * Without a muzzle or a known template it logs a warning and spawns nothing.
 */
#include "game/ragdoll/gun.h"

#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/io/resources.h"
#include "runtime/physics/rigidbody_2d.h"

namespace RagdollCreatures {

void Gun::interact() {
    const Runtime::GameObject* muzzle = startPosition.get();
    if (muzzle == nullptr || !Runtime::Resources::HasTemplate(bulletPrefab)) {
        Runtime::Log::Warning("Gun '" + gameObject().name() + "' has no muzzle or no bullet template '" + bulletPrefab + "'.");
        return;
    }
    const Runtime::Vector2 from = muzzle->transform().position();
    const Runtime::Vector2 d = from - transform().position();
    Runtime::GameObject& bullet = Runtime::Resources::Instantiate(bulletPrefab);
    bullet.transform().SetPosition(from);
    bullet.transform().SetRotation(muzzle->transform().rotation());
    if (auto* body = bullet.GetComponent<Runtime::Rigidbody2D>()) {
        // Normalising keeps the speed independent of barrel length: an offset of (2, 0) gives (60,
        // 0).
        body->SetVelocity(d.normalized() * bulletSpeed);
    }
}

} // namespace RagdollCreatures
