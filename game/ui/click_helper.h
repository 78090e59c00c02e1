#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "game/ui/click_info.h"

namespace Engine::UI {

/// Turns press and release times (game clock, which stands still at time scale 0) into single
/// and double clicks.
class ClickHelper {
public:
    using Action = std::function<void()>;

    /// A press at most this long (seconds) is a click.
    float SingleClickThreshold = 0.25F;
    /// Two clicks whose first press and second release are at most this far apart pair up.
    float DoubleClickThreshold = 0.25F;
    bool DoubleClickEnabled = false;

    void OnSingleClick(Action action) { _singleClickCallback = std::move(action); }
    void OnDoubleClick(Action action) { _doubleClickCallback = std::move(action); }

    /// A press begins now.
    void Down();
    /// The press in progress ends now and is recorded; ignored when no press began.
    void Up();
    /// Reports the recorded clicks; with pairing, a last click that may still pair stays recorded.
    void Update();

    /// Finished presses waiting for Update, oldest first.
    const std::vector<ClickInfo>& clicksInfo() const { return _clicksInfo; }

private:
    static double Now();
    void ProcessSingleClicks();
    void ProcessClicksWithPairing();
    static void Call(const Action& action);

    std::vector<ClickInfo> _clicksInfo;
    std::optional<ClickInfo> _currentInfo;
    Action _singleClickCallback;
    Action _doubleClickCallback;
};

} // namespace Engine::UI
