/*
 * Spawns a projectile at the muzzle's pose and sends it along the line from this object through
 * the muzzle.
 */
#include "game/controller/fire_bullet.h"

#include "game/entities/flyer.h"
#include "runtime/core/game_object.h"
#include "runtime/physics/rigidbody_2d.h"

namespace Karvo::Controller {

void FireBullet::Fire(Engine::Entities::WeaponType type, Engine::Entities::FactionType faction, float damage) {
    const Runtime::GameObject* muzzle = startPosition.get();
    if (muzzle == nullptr) {
        return;
    }
    const Runtime::Transform& at = muzzle->transform();
    // The direction comes from the two positions, not the muzzle's rotation: from (0, 0) to a
    // muzzle at (3, 4) it normalises to (0.6, 0.8), a velocity of (36, 48) at speed 60.
    const Runtime::Vector2 d = at.position() - transform().position();
    Engine::Entities::Flyer* bullet =
        Engine::Entities::Flyer::Spawn(bulletPrefab, at.position(), at.rotation(), type, faction, damage);
    if (bullet == nullptr) {
        return;
    }
    if (auto* body = bullet->GetComponent<Runtime::Rigidbody2D>()) {
        body->SetVelocity(d.normalized() * bulletSpeed);
    }
}

} // namespace Karvo::Controller
