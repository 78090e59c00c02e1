/*
 * Shuttles an object between two points. Awake records the starting point, and Step then picks the
 * heading and advances by speed times dt. Update and FixedUpdate share Step but exclude each other
 * by whether a body is present.
 */
#include "game/ragdoll/moving_platform.h"

#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/physics/rigidbody_2d.h"

namespace RagdollCreatures {
namespace {

bool Same(Runtime::Vector2 a, Runtime::Vector2 b) { return (a - b).sqrMagnitude() < 1e-10F; }

Runtime::Vector2 MoveTowards(Runtime::Vector2 from, Runtime::Vector2 to, float maxStep) {
    const Runtime::Vector2 d = to - from;
    const float length = d.magnitude();
    // A remaining distance within one step lands exactly on the target, which lets Step recognise
    // the arrival: at 0.015 left and a step of 0.02, it returns the target.
    return length <= maxStep || length == 0.0F ? to : from + d * (maxStep / length);
}

} // namespace

void MovingPlatform::Awake() { startPosition = transform().position(); }

Runtime::Vector2 MovingPlatform::Step(Runtime::Vector2 from, float dt) {
    // The heading changes only at an end point; in between, nextPosition keeps its value.
    if (Same(from, startPosition)) {
        nextPosition = targetPosition;
    } else if (Same(from, targetPosition)) {
        nextPosition = startPosition;
    }
    return MoveTowards(from, nextPosition, speed * dt);
}

void MovingPlatform::Update() {
    if (GetComponent<Runtime::Rigidbody2D>() == nullptr) {
        transform().SetPosition(Step(transform().position(), Runtime::Time::deltaTime()));
    }
}

void MovingPlatform::FixedUpdate() {
    if (auto* body = GetComponent<Runtime::Rigidbody2D>()) {
        body->MovePosition(Step(body->position(), Runtime::Time::fixedDeltaTime()));
    }
}

} // namespace RagdollCreatures
