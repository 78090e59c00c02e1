#pragma once
#include "runtime/core/component.h"

namespace RagdollCreatures {

/// Debug toggle: every press of its key makes every ragdoll of the loaded scenes limp, the next
/// stiff again. Main thread only.
class RagdollSwitcher : public Runtime::Component {
public:
    /// The phases of a button action.
    enum class Phase { Started, Performed, Canceled };

    /// Next use activates (true) or deactivates (false) all muscles.
    bool switcher = false;
    /// SDL key code of the button (F2 by default, see runtime/input/key_code.h).
    int keyCode;

    RagdollSwitcher();

    /// Acts only on Started: all muscles on if switcher, else off; then flips switcher.
    void OnRagdollSwitch(Phase phase);

    /// Reads the key from the engine's input (no display: nothing).
    void Update() override;
};

} // namespace RagdollCreatures
