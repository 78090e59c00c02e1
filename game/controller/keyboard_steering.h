#pragma once
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Karvo::Controller {

class RagdollController;

/// Desktop steering for a fighter: arrows or WASD write the controller's moveVector every frame
/// (±1 per axis), Space fires once per press. Reads the display's keyboard; does nothing without
/// a display. Main thread only.
class KeyboardSteering : public Runtime::Component {
public:
    /// The steered fighter's controller.
    Runtime::Ref<RagdollController> controller;

    void Update() override;
};

} // namespace Karvo::Controller
