#pragma once
#include "runtime/core/component.h"

namespace RagdollCreatures {

/// A bullet: gone at its first contact, or after `lifetime` seconds when it touches nothing,
/// so shots into the sky do not pile up. Main thread only.
class Bullet : public Runtime::Component {
public:
    /// Seconds of game time a bullet that touches nothing lives.
    float lifetime = 5.0F;

    void Start() override;
    void OnCollisionEnter2D(const Runtime::Collision2D& collision) override;
};

} // namespace RagdollCreatures
