/*
 * Lets a character carry one item at a time. Trigger events keep track of the item in reach, and
 * OnInteract swaps the held item for it through Drop and PickUp. These two undo each other's
 * changes to collisions, body type, flipping and parenting, so a new step in one usually needs its
 * counterpart in the other. OnAttack then acts on whatever PickUp stored last.
 */
#include "game/ragdoll/interact.h"

#include "game/ragdoll/equipable.h"
#include "game/ragdoll/i_interactable.h"
#include "game/ragdoll/rotation_flipper.h"
#include "runtime/core/game_object.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/camera.h"

namespace RagdollCreatures {

using Runtime::GameObject;

void Interact::OnTriggerEnter2D(Runtime::Collider2D& other) {
    if (other.gameObject().CompareTag(Equipable::kTag)) {
        nearestInteractable = &other.gameObject();
    }
}

void Interact::OnTriggerExit2D(Runtime::Collider2D& other) {
    // Leaving an item clears the slot only if that item is still in it: after entering A, then B,
    // leaving A keeps B.
    if (other.gameObject().CompareTag(Equipable::kTag) && nearestInteractable.get() == &other.gameObject()) {
        nearestInteractable.Reset();
    }
}

void Interact::OnInteract(const Runtime::InputAction::CallbackContext& context) {
    if (!context.started()) {
        return;
    }
    // Dropping comes first because Drop empties currentInteractable, which the pick-up below
    // requires to be empty.
    if (GameObject* held = currentInteractable.get()) {
        Drop(*held);
    }
    if (GameObject* nearest = nearestInteractable.get(); nearest != nullptr && !currentInteractable) {
        PickUp(*nearest);
    }
}

void Interact::OnAttack(const Runtime::InputAction::CallbackContext& /*context*/) {
    if (const GameObject* held = currentInteractable.get()) {
        if (IInteractable* use = held->GetComponent<IInteractable>()) {
            use->interact();
        }
    }
}

void Interact::OnAim(const Runtime::InputAction::CallbackContext& context) {
    if (const Runtime::Camera* camera = Runtime::Camera::main()) {
        aimPosition = camera->ScreenToWorldPoint(context.ReadValue());
    }
}

void Interact::PassThroughCarrier(const GameObject& item, bool ignore) const {
    const GameObject* carrier = root.get();
    if (carrier == nullptr) {
        return;
    }
    // Ignoring works on collider pairs, so each of the item's colliders is paired with each of the
    // carrier's: 2 against 10 makes 20 calls. Without a root nothing changes.
    const std::vector<Runtime::Collider2D*> carried = carrier->GetComponentsInChildren<Runtime::Collider2D>();
    for (Runtime::Collider2D* own : item.GetComponents<Runtime::Collider2D>()) {
        for (Runtime::Collider2D* c : carried) {
            Runtime::Physics2D::IgnoreCollision(own, c, ignore);
        }
    }
}

void Interact::Drop(GameObject& item) {
    PassThroughCarrier(item, false);
    if (auto* body = item.GetComponent<Runtime::Rigidbody2D>()) {
        body->SetBodyType(Runtime::RigidbodyType2D::Dynamic);
    }
    if (auto* flipper = item.GetComponent<RotationFlipper>()) {
        flipper->activeRotationFlip = false;
    }
    item.transform().SetParent(nullptr);
    currentInteractable.Reset();
}

void Interact::PickUp(GameObject& item) {
    PassThroughCarrier(item, true);
    if (GameObject* hold = parent.get()) {
        item.transform().SetParent(&hold->transform(), false);
        item.transform().SetPosition(hold->transform().position());
    }
    if (auto* body = item.GetComponent<Runtime::Rigidbody2D>()) {
        body->SetBodyType(Runtime::RigidbodyType2D::Kinematic);
        // A kinematic body keeps its velocity: a held item would drift off the hand.
        body->SetVelocity({0.0F, 0.0F});
        body->SetAngularVelocity(0.0F);
    }
    if (const auto* equipable = item.GetComponent<Equipable>()) {
        const GameObject* hold = parent.get();
        // An offset of 90 on a hold point turned by 30 gives 120; a missing hold point counts as
        // 0. An item that has the tag but no Equipable component skips this.
        item.transform().SetRotation(equipable->rotationOffset + (hold != nullptr ? hold->transform().rotation() : 0.0F));
    }
    if (auto* flipper = item.GetComponent<RotationFlipper>()) {
        flipper->activeRotationFlip = true;
    }
    currentInteractable = &item;
}

} // namespace RagdollCreatures
