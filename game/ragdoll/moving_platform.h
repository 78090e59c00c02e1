#pragma once
#include "runtime/core/component.h"
#include "runtime/core/vector2.h"

namespace RagdollCreatures {

/// A platform going back and forth between where it started and targetPosition at `speed`.
/// With a Rigidbody2D (kinematic) it moves through the body in the physics step, so what stands
/// on it is carried by friction; without one it moves its transform every frame. Main thread only.
class MovingPlatform : public Runtime::Component {
public:
    /// World units.
    Runtime::Vector2 targetPosition{};
    /// Units per second.
    float speed = 1.0F;
    /// Own position at creation.
    Runtime::Vector2 startPosition{};
    /// Where it is heading.
    Runtime::Vector2 nextPosition{};

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    /// The next position after moving for `dt` from `from`.
    Runtime::Vector2 Step(Runtime::Vector2 from, float dt);
};

} // namespace RagdollCreatures
