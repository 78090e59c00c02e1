#pragma once
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Karvo::Controller {
class RagdollController;
}

namespace Karvo::Content {

/// Sandbox steering of one fighter from its own keys, so two people can share a keyboard: the
/// direction keys write the controller's moveVector every frame (±1 per axis) and any fire key
/// fires once per press. Reads the display's keyboard; does nothing without a display.
/// Main thread only.
class SandboxKeySteering : public Runtime::Component {
public:
    struct Keys {
        int left;
        int right;
        int up;
        int down;
        std::vector<int> fire;
    };
    /// W A S D, Space fires.
    static Keys LeftHand();
    /// The arrows, Right Ctrl or Return fires.
    static Keys RightHand();

    /// The steered fighter's controller.
    Runtime::Ref<Controller::RagdollController> controller;
    Keys keys = LeftHand();

    void Update() override;
};

} // namespace Karvo::Content
