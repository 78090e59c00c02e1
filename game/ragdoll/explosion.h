#pragma once
#include "runtime/core/component.h"
#include "runtime/input/input_action.h"

namespace RagdollCreatures {

/// An explosion push around the object, on a button action: every ragdoll centre within
/// explosionRadius gets the impulse (centre − explosion) × explosionForce. The offset is not
/// normalised, so a centre farther inside the radius is pushed harder. Main thread only.
class Explosion : public Runtime::Component {
public:
    /// World units.
    float explosionRadius = 2.0F;
    /// Impulse per unit of distance, N·s per unit.
    float explosionForce = 100.0F;

    /// Explodes on the action's started phase only.
    void OnExplode(const Runtime::InputAction::CallbackContext& context);
    /// The push itself.
    void Explode();
};

} // namespace RagdollCreatures
