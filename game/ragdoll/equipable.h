#pragma once
#include "runtime/core/component.h"

namespace RagdollCreatures {

/// Marks an item that is held turned: Interact sets its angle to the hold point's plus
/// rotationOffset when picking it up.
class Equipable : public Runtime::Component {
public:
    /// Tag of an item's pick-up collider.
    static constexpr const char* kTag = "Equipable";

    /// Degrees.
    float rotationOffset = 0.0F;
};

} // namespace RagdollCreatures
