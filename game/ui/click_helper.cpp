/*
 * Stamps each press and release with game-clock seconds and sorts the finished presses into single
 * and double clicks. Down opens a press, Up closes and queues it, and callbacks run only inside
 * Update, so the owner must call Update after releases.
 */
#include "game/ui/click_helper.h"

#include "runtime/core/time.h"

namespace Engine::UI {

double ClickHelper::Now() { return Runtime::Time::timeAsDouble(); }

void ClickHelper::Call(const Action& action) {
    if (action) {
        action();
    }
}

// A second Down before Up replaces the open press, so its time counts from the later one.
void ClickHelper::Down() { _currentInfo = ClickInfo{Now(), 0.0}; }

void ClickHelper::Up() {
    if (!_currentInfo) {
        return;
    }
    _currentInfo->UpTime = Now();
    _clicksInfo.push_back(*_currentInfo);
    _currentInfo.reset();
}

void ClickHelper::Update() {
    if (DoubleClickEnabled) {
        ProcessClicksWithPairing();
    } else {
        ProcessSingleClicks();
    }
}

void ClickHelper::ProcessSingleClicks() {
    // Taken out first: a callback may press again.
    const std::vector<ClickInfo> clicks = std::move(_clicksInfo);
    _clicksInfo.clear();
    for (const ClickInfo& click : clicks) {
        if (click.UpTime - click.DownTime <= SingleClickThreshold) {
            Call(_singleClickCallback);
        }
    }
}

void ClickHelper::ProcessClicksWithPairing() {
    // Works on a copy because a callback may record more presses; only the first i entries are
    // erased at the end, so those stay queued.
    const std::vector<ClickInfo> clicks = _clicksInfo;
    std::size_t i = 0;
    while (i < clicks.size()) {
        const ClickInfo& click = clicks[i];
        const bool isClick = click.UpTime - click.DownTime <= SingleClickThreshold;
        if (i + 1 < clicks.size()) {
            // With 0.25, presses 1.00-1.05 and 1.15-1.20 span 0.20 and make one double click; both
            // are consumed, so neither pairs again.
            if (clicks[i + 1].UpTime - click.DownTime <= DoubleClickThreshold) {
                Call(_doubleClickCallback);
                i += 2;
                continue;
            }
            if (isClick) {
                Call(_singleClickCallback);
            }
            ++i;
            continue;
        }
        // The last click waits until it can no longer pair.
        if (Now() - click.DownTime > DoubleClickThreshold && isClick) {
            Call(_singleClickCallback);
            ++i;
        }
        break;
    }
    _clicksInfo.erase(_clicksInfo.begin(), _clicksInfo.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace Engine::UI
