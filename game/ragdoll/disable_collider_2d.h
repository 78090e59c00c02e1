#pragma once
#include <vector>

#include "runtime/core/component.h"

namespace Runtime {
class Collider2D;
}

namespace RagdollCreatures {

/// Pairwise collision switching: every collider of set target1 stops colliding with every
/// collider of set target2. Applied at creation and again whenever a field changes; earlier
/// ignores are never undone. With the defaults every collider below the object stops
/// colliding with every other one below it. Main thread only.
class DisableCollider2D : public Runtime::Component {
public:
    enum class Target {
        /// The colliders on this object.
        ThisColliders = 0,
        /// The colliders on this object and on its active descendants.
        ThisAndChildrenColliders = 1,
        /// Those of ThisAndChildrenColliders that are not on this object.
        ChildrenColliders = 2,
    };

    Target target1 = Target::ChildrenColliders;
    Target target2 = Target::ChildrenColliders;
    /// The sets last applied.
    Target currentTarget1 = Target::ChildrenColliders;
    Target currentTarget2 = Target::ChildrenColliders;

    void Awake() override;
    void Update() override;

private:
    void Apply(Target a, Target b);
    std::vector<Runtime::Collider2D*> Colliders(Target target) const;
};

} // namespace RagdollCreatures
