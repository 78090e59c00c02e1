#include "game/ragdoll/grab.h"

#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/collision_2d.h"
#include "runtime/physics/fixed_joint_2d.h"
#include "runtime/physics/hinge_joint_2d.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/physics/spring_joint_2d.h"

namespace RagdollCreatures {

void Grab::OnGrab(const Runtime::InputAction::CallbackContext& context) {
    if (context.started()) {
        isGrabbing = true;
    } else if (context.canceled()) {
        isGrabbing = false;
    }
}

void Grab::Start() {
    limb = GetComponent<RagdollLimb>();
    if (RagdollLimb* own = limb.get()) {
        _listener = own->OnRagdollLimbCollisionEnter2D.AddListener(
            [this](RagdollLimb&, const Runtime::Collision2D& contact) { OnLimbContact(contact); });
    }
}

void Grab::OnDestroy() {
    if (RagdollLimb* own = limb.get()) {
        own->OnRagdollLimbCollisionEnter2D.RemoveListener(_listener);
    }
}

void Grab::Update() {
    if (!isGrabbing) {
        Release();
    }
}

void Grab::OnLimbContact(const Runtime::Collision2D& contact) {
    // A contact while not grabbing would be let go at the next frame anyway; making a joint for
    // it would only weld the limb to whatever it brushes for that frame.
    const int ownLayer = Runtime::PhysicsLayers::Clamp(contact.otherCollider->gameObject().layer);
    if (!isGrabbing || (grabLayer & (1 << ownLayer)) == 0) {
        return;
    }
    Release();
    Runtime::Joint2D* made = nullptr;
    switch (grabMode) {
    case GrabMode::Spring: {
        auto& spring = gameObject().AddComponent<Runtime::SpringJoint2D>();
        spring.SetFrequency(springfrequency);
        made = &spring;
        break;
    }
    case GrabMode::Fixed: made = &gameObject().AddComponent<Runtime::FixedJoint2D>(); break;
    case GrabMode::Hinge: {
        auto& hinge = gameObject().AddComponent<Runtime::HingeJoint2D>();
        if (const Runtime::GameObject* point = grabPoint.get()) {
            // The connected anchor is worked out from the anchor (the same spot on the other
            // body, or in the world): giving it the same local numbers would be a point of the
            // other body's frame, or a world point near the origin, and yank the limb there.
            hinge.SetAnchor(point->transform().localPosition());
        }
        made = &hinge;
        break;
    }
    }
    joint = made;
    Runtime::Rigidbody2D* own = limb ? limb->rigidbody.get() : nullptr;
    if (contact.rigidbody != nullptr) {
        if (own != nullptr) {
            originalMass = own->gravityScale();
            _gravitySaved = true;
            own->SetGravityScale(kHoldingGravityScale);
        }
        made->SetConnectedBody(contact.rigidbody);
    }
}

void Grab::Release() {
    if (_gravitySaved) {
        if (Runtime::Rigidbody2D* own = limb ? limb->rigidbody.get() : nullptr) {
            own->SetGravityScale(originalMass);
        }
        _gravitySaved = false;
    }
    if (Runtime::Joint2D* current = joint.get()) {
        Runtime::Destroy(*current);
    }
    joint.Reset();
}

} // namespace RagdollCreatures
