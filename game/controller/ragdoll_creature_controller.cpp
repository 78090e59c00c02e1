/*
 * Steers a ragdoll body from one two-axis vector: the frame update refreshes it from the keyboard
 * and passes it to the walk animation, and the physics step turns its latest value into velocities
 * and an impulse. The order inside a step matters, because the pull reads the centre's velocity
 * after a reversal may have zeroed it, and the jump builds on the pulled velocity. Pull and jump
 * act on the centre limb alone, while the two optional stops overwrite the velocity of the other
 * limbs too.
 */
#include "game/controller/ragdoll_creature_controller.h"

#include <algorithm>

#include "game/controller/limb_gravity.h"
#include "game/controller/ragdoll_controller.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/display.h"

namespace RagdollCreatures {

using Runtime::KeyCode;
using Runtime::Rigidbody2D;
using Runtime::Vector2;

namespace {

void SetAllVelocities(const RagdollCreature& creature, Vector2 velocity) {
    for (const auto& ref : creature.ragdollLimbs) {
        if (const RagdollLimb* limb = ref.get()) {
            if (Rigidbody2D* body = limb->rigidbody.get()) {
                body->SetVelocity(velocity);
            }
        }
    }
}

} // namespace

void RagdollCreatureController::Awake() {
    if (!creature) {
        creature = GetComponent<RagdollCreature>();
    }
}

void RagdollCreatureController::ReadKeyboard() {
    Runtime::Display* display = Runtime::GameLoop::Current().display();
    // Without a display moveVector keeps its last value, so a vector written by code survives even
    // with readKeyboard on.
    if (display == nullptr) {
        return;
    }
    const Runtime::Input& in = display->input();
    // Opposite keys cancel: Left with D gives 1 - 1 = 0. Two keys for one direction still give 1.
    auto axis = [&in](int negA, int negB, int posA, int posB) {
        const float neg = in.GetKey(negA) || in.GetKey(negB) ? 1.0F : 0.0F;
        const float pos = in.GetKey(posA) || in.GetKey(posB) ? 1.0F : 0.0F;
        return pos - neg;
    };
    moveVector = {axis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D),
                  axis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W)};
}

void RagdollCreatureController::Update() {
    if (readKeyboard) {
        ReadKeyboard();
    }
    if (RagdollCreature* body = creature.get()) {
        body->PlayWalkAnimation(moveVector, false, false);
    }
}

void RagdollCreatureController::FixedUpdate() {
    RagdollCreature* body = creature.get();
    if (body == nullptr) {
        return;
    }
    const RagdollLimb* centreLimb = body->centerOfMass.get();
    Rigidbody2D* centre = centreLimb != nullptr ? centreLimb->rigidbody.get() : nullptr;
    if (centre == nullptr) {
        return;
    }
    const bool grounded = body->isGrounded;
    const Vector2 m = moveVector;
    const float speed = static_cast<float>(grounded ? movementSpeed : jumpMovementSpeed);

    Karvo::Controller::DampFeetAndSetGravity(*body, grounded, *this);

    if (isRemoveXVelocityBeforeDirectionSwitch) {
        const Vector2 c = centre->velocity();
        // The strict comparisons leave a released stick or a resting centre out; only a real
        // reversal stops the body.
        if ((m.x < 0.0F && c.x > 0.0F) || (m.x > 0.0F && c.x < 0.0F)) {
            SetAllVelocities(*body, {0.0F, c.y});
        }
    }
    const Vector2 v = centre->velocity();
    // The clamp keeps the pull from overshooting: with k = 0.2, a target of 5 and a speed of 0,
    // this step gives 1. A released stick makes the target 0, so the same line brakes.
    const float k = std::clamp(Runtime::Time::fixedDeltaTime() * static_cast<float>(movementLerpFactor), 0.0F, 1.0F);
    centre->SetVelocity({v.x + (m.x * speed - v.x) * k, v.y});

    const float now = Runtime::Time::time();
    if (m.y > 0.0F && grounded && now >= lastJumpTime + jumpDelay) {
        if (isRemoveYVelocityBeforeJumping) {
            // Clearing the vertical speed keeps a fall from eating into the impulse.
            SetAllVelocities(*body, {centre->velocity().x, 0.0F});
        }
        const float force = static_cast<float>(jumpForce);
        centre->AddForce({m.x * force, force}, Runtime::ForceMode2D::Impulse);
        lastJumpTime = now;
    }
}

} // namespace RagdollCreatures
