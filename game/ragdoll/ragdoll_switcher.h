#pragma once
#include "runtime/core/component.h"
#include "runtime/input/input_action.h"

namespace RagdollCreatures {

/// Debug toggle: every start of its button action makes every ragdoll of the loaded scenes
/// limp, the next stiff again. Main thread only.
class RagdollSwitcher : public Runtime::Component {
public:
    /// Next use activates (true) or deactivates (false) all muscles.
    bool switcher = false;

    /// Acts only on Started: all muscles on if switcher, else off; then flips switcher.
    void OnRagdollSwitch(const Runtime::InputAction::CallbackContext& context);
};

} // namespace RagdollCreatures
