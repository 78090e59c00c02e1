#pragma once
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Runtime {
class GameObject;
class Transform;
} // namespace Runtime

namespace Karvo::Controller {

/// Places a fighter's aim target (the object the arm aiming reaches for) every frame; sits on
/// that object, under the anchor `parent` that follows the head. The subclasses decide where the
/// target goes: in the stick's direction (player) or on the opponent (CPU). Main thread only.
class FollowController : public Runtime::Component {
public:
    /// How far below the head the anchor rides, world units (about the shoulder).
    static constexpr float kAnchorDrop = 0.126F;

    /// The anchor that follows the head (template).
    Runtime::Ref<Runtime::GameObject> parent;
    /// The head the anchor follows (template).
    Runtime::Ref<Runtime::GameObject> head;

    /// The anchor's transform; nullptr when not set.
    Runtime::Transform* Parent() const;
    /// Whether the follower places the target.
    bool Active() const { return _active; }
    void SetActive(bool value) { _active = value; }

protected:
    /// Puts the anchor at the head's position lowered by kAnchorDrop (nothing without either).
    void FollowHead();

private:
    bool _active = true;
};

} // namespace Karvo::Controller
