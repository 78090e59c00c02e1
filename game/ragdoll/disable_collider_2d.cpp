/*
 * Makes the physics engine ignore collisions between two sets of colliders picked around this
 * object. Update compares the wanted targets with the ones last applied, so a changed target takes
 * effect at the next Update.
 */
#include "game/ragdoll/disable_collider_2d.h"

#include <algorithm>

#include "runtime/core/game_object.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/physics_2d.h"

namespace RagdollCreatures {

using Runtime::Collider2D;

void DisableCollider2D::Awake() { Apply(target1, target2); }

void DisableCollider2D::Update() {
    if (target1 != currentTarget1 || target2 != currentTarget2) {
        Apply(target1, target2);
    }
}

std::vector<Collider2D*> DisableCollider2D::Colliders(Target target) const {
    const std::vector<Collider2D*> own = gameObject().GetComponents<Collider2D>();
    if (target == Target::ThisColliders) {
        return own;
    }
    std::vector<Collider2D*> all = gameObject().GetComponentsInChildren<Collider2D>();
    if (target == Target::ChildrenColliders) {
        // The child search also returns this object's own colliders, which this set must leave
        // out.
        std::erase_if(all, [&](const Collider2D* c) { return std::find(own.begin(), own.end(), c) != own.end(); });
    }
    return all;
}

void DisableCollider2D::Apply(Target a, Target b) {
    currentTarget1 = a;
    currentTarget2 = b;
    // The sets are gathered only here, so a collider added later is not covered until a target
    // changes.
    const std::vector<Collider2D*> first = Colliders(a);
    const std::vector<Collider2D*> second = Colliders(b);
    for (Collider2D* x : first) {
        for (Collider2D* y : second) {
            Runtime::Physics2D::IgnoreCollision(x, y, true);
        }
    }
}

} // namespace RagdollCreatures
