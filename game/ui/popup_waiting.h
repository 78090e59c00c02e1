#pragma once
#include "game/ui/popup_base.h"

namespace Runtime {
class RectTransform;
} // namespace Runtime

namespace Karvo::UI {

/// Shown while a full-screen ad is fetched and shown: a spinner that keeps turning while the
/// game is paused. It does not close the popups under it.
class PopupWaiting : public PopupBase<PopupWaiting> {
public:
    static constexpr const char* kClassName = "PopupWaiting";
    /// Seconds per turn of the spinner.
    static constexpr double kTurnSeconds = 0.5;

    // Template data.
    Runtime::Ref<Runtime::RectTransform> waitingRun;

    /// Starts the endless spin, on unscaled time (its own sequence only).
    void Start() override;
};

} // namespace Karvo::UI
