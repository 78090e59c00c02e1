#pragma once
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"
#include "runtime/input/input_action.h"

namespace Runtime {
class Collider2D;
class GameObject;
} // namespace Runtime

namespace RagdollCreatures {

/// Picking up, dropping and using held items: an item whose "Equipable"-tagged trigger this
/// object's collider is in becomes the nearest; the interact action drops what is held and
/// picks up the nearest (held at `parent`, kinematic, passing through the carrier under `root`);
/// the attack action uses the held item. Main thread only.
class Interact : public Runtime::Component {
public:
    /// The carrier's body root: its colliders let a held item through.
    Runtime::Ref<Runtime::GameObject> root;
    /// The hold point.
    Runtime::Ref<Runtime::GameObject> parent;
    Runtime::Ref<Runtime::GameObject> nearestInteractable;
    Runtime::Ref<Runtime::GameObject> currentInteractable;
    /// The pointer as a world point (stored only).
    Runtime::Vector2 aimPosition{};

    /// On the started phase: drop what is held, then pick up the nearest if there is one.
    void OnInteract(const Runtime::InputAction::CallbackContext& context);
    /// Every report of the action, whatever its phase, uses the held item once.
    void OnAttack(const Runtime::InputAction::CallbackContext& context);
    /// The pointer's screen position to a world point through the main camera.
    void OnAim(const Runtime::InputAction::CallbackContext& context);

    void OnTriggerEnter2D(Runtime::Collider2D& other) override;
    void OnTriggerExit2D(Runtime::Collider2D& other) override;

private:
    void Drop(Runtime::GameObject& item);
    void PickUp(Runtime::GameObject& item);
    /// Ignores (or restores) collisions between the item's colliders and the carrier's.
    void PassThroughCarrier(const Runtime::GameObject& item, bool ignore) const;
};

} // namespace RagdollCreatures
