#pragma once
#include "runtime/core/component.h"
#include "runtime/core/vector2.h"
#include "runtime/input/input_action.h"

namespace RagdollCreatures {

/// Keeps its object on the pointer: a pointer-position action sets `position` (through the main
/// camera), every frame the object goes there. Main thread only.
class FollowMouse : public Runtime::Component {
public:
    /// The pointer as a world point.
    Runtime::Vector2 position{};

    void OnMouseMove(const Runtime::InputAction::CallbackContext& context);
    void Update() override;
};

} // namespace RagdollCreatures
