#pragma once
#include <string>

#include "game/ragdoll/i_interactable.h"
#include "runtime/core/ref.h"

namespace Runtime {
class GameObject;
}

namespace RagdollCreatures {

/// A gun: each use fires one bullet from the muzzle, away from the gun's own origin, at
/// bulletSpeed. Main thread only.
class Gun : public IInteractable {
public:
    /// The muzzle.
    Runtime::Ref<Runtime::GameObject> startPosition;
    /// Template path of the bullet (an object with a Rigidbody2D).
    std::string bulletPrefab;
    /// Units per second.
    float bulletSpeed = 60.0F;

    void interact() override;
};

} // namespace RagdollCreatures
