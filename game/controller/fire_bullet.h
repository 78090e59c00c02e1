#pragma once
#include <string>

#include "game/controller/i_fire.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Runtime {
class GameObject;
}

namespace Karvo::Controller {

/// Shoots a projectile from a muzzle point, away from this object, every time it fires (no
/// charge). Main thread only.
class FireBullet : public Runtime::Component, public IFire {
public:
    /// The muzzle.
    Runtime::Ref<Runtime::GameObject> startPosition;
    /// Template path of the projectile (a Flyer with a rigid body).
    std::string bulletPrefab;
    /// Launch speed, units per second.
    float bulletSpeed = 60.0F;

    void Fire(Engine::Entities::WeaponType type, Engine::Entities::FactionType faction, float damage) override;
};

} // namespace Karvo::Controller
