/*
 * Drives a limb's body from engine callbacks. Awake caches the body, the collider and the natural
 * inertia; FixedUpdate then applies the muscle from those cached values. The collision callbacks
 * sort the other collider by layer name, update the shared ground, spawn and stuck state, and the
 * enter and exit ones forward the contact to listeners. Dying relies on the blink component that
 * Awake makes sure is there.
 */
#include "game/ragdoll/ragdoll_limb.h"

#include <algorithm>
#include <utility>

#include "game/ragdoll/blink_effect.h"
#include "runtime/core/errors.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/collision_2d.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/sprite_renderer.h"

namespace RagdollCreatures {

using Runtime::Collider2D;
using Runtime::PhysicsLayers;
using Runtime::Ref;

namespace {

// A negative layer means the project has no layer of that name, so the check fails instead of
// matching an object by accident.
bool OnLayer(const Collider2D& c, const char* name) {
    const int layer = PhysicsLayers::NameToLayer(name);
    return layer >= 0 && c.gameObject().layer == layer;
}

} // namespace

void RagdollLimb::Awake() {
    rigidbody = GetComponent<Runtime::Rigidbody2D>();
    collider = GetComponent<Collider2D>();
    if (const Runtime::Rigidbody2D* body = rigidbody.get()) {
        currentInertia = body->inertia();
    }
    // A blink already on the object is kept with its own settings; one is added only when none
    // exists.
    if (GetComponent<Engine::Components::BlinkEffect>() == nullptr) {
        gameObject().AddComponent<Engine::Components::BlinkEffect>();
    }
}

Runtime::SpriteRenderer* RagdollLimb::sprite() const { return GetComponent<Runtime::SpriteRenderer>(); }

void RagdollLimb::SetColor(Runtime::Color color) {
    if (Runtime::SpriteRenderer* s = sprite()) {
        s->color = color;
    }
}

void RagdollLimb::Dying(std::function<void()> callback) {
    auto* blink = GetComponent<Engine::Components::BlinkEffect>();
    if (blink == nullptr) {
        return;
    }
    Runtime::SpriteRenderer* s = sprite();
    blink->SetSprite(s);
    // A limb without a sprite still starts the blink, so the callback is handed over either way.
    if (s != nullptr) {
        s->SetAlpha(0.5F);
    }
    blink->StartBlink(std::move(callback), 2.0F);
}

float RagdollLimb::GetRigidRotation() const {
    const Runtime::Rigidbody2D* body = rigidbody.get();
    return body != nullptr ? body->rotation() : 0.0F;
}

void RagdollLimb::Start() {
    if (!rigidbody || !collider) {
        throw Runtime::Error("RagdollLimb on '" + gameObject().name() +
                             "' needs a Rigidbody2D and a Collider2D on its object, added before it");
    }
}

void RagdollLimb::FixedUpdate() {
    Runtime::Rigidbody2D* body = rigidbody.get();
    if (body == nullptr) {
        return;
    }
    if (isMuscleActive) {
        body->MoveRotation(muscleRotation);
    }
    // currentInertia keeps the value read at Awake and is never overwritten here, so the factor
    // does not compound: inertia 0.4 with force 3 gives 1.2 on every step.
    body->SetInertia(muscleForce >= MINIMUM_MUSCLE_FORCE ? currentInertia * muscleForce : MINIMUM_MUSCLE_FORCE);
}

void RagdollLimb::OnCollisionEnter2D(const Runtime::Collision2D& collision) {
    Collider2D& other = *collision.collider;
    if (justAppear && OnLayer(other, "Platform")) {
        Runtime::Physics2D::IgnoreCollisionFor(collider, Ref<Collider2D>(other), kJustAppearIgnoreSeconds);
    }
    justAppear = false;

    if (OnLayer(other, "Border")) {
        // Compares object positions, not contact points: a limb at y 1 is grounded by a border at
        // y 0 but not by one at y 5.
        isGrounded = transform().position().y > other.transform().position().y;
    } else if (OnLayer(other, "Platform")) {
        isGrounded = true;
    }
    OnRagdollLimbCollisionEnter2D.Invoke(*this, collision);
}

void RagdollLimb::OnCollisionStay2D(const Runtime::Collision2D& collision) {
    Collider2D& other = *collision.collider;
    const Collider2D* own = collider.get();
    if (own == nullptr) {
        return;
    }
    // Resting on something is not being stuck in it: only a real overlap counts. The contact
    // points say so for nothing; the shapes' boxes are measured only then.
    float deepest = 0.0F;
    for (int i = 0; i < collision.contactCount; ++i) {
        // Separation is negative where shapes overlap, so the sign is turned: separations 0.01 and
        // -0.05 give a depth of 0.05, above the default 0.03.
        deepest = std::max(deepest, -collision.GetContact(i).separation);
    }
    if (deepest <= stuckPenetration || !other.bounds().Intersects(own->bounds())) {
        return;
    }
    timeToStuck += Runtime::Time::deltaTime();
    if (timeToStuck > kStuckSeconds) {
        // Starting again from zero makes the next relief wait a full period. Only the collider
        // reported in this call is let through, even if others added to the time.
        timeToStuck = 0.0F;
        Runtime::Physics2D::IgnoreCollisionFor(collider, Ref<Collider2D>(other), kStuckReliefSeconds);
    }
}

void RagdollLimb::OnCollisionExit2D(const Runtime::Collision2D& collision) {
    const Collider2D& other = *collision.collider;
    if (OnLayer(other, "Border") || OnLayer(other, "Platform")) {
        isGrounded = false;
    }
    OnRagdollLimbCollisionExit2D.Invoke(*this, collision);
}

void RagdollLimb::OnTriggerEnter2D(Collider2D& other) { OnRagdollLimbTriggerEnter2D.Invoke(*this, other); }

void RagdollLimb::OnTriggerExit2D(Collider2D& other) { OnRagdollLimbTriggerExit2D.Invoke(*this, other); }

} // namespace RagdollCreatures
