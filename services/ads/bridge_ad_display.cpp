/*
 * Runs this ad's shows through the shared displayer. Show marks the ad as displaying, arms a timer
 * and sends the request; the ad's answer, the timer or a failed send then calls Finish. Finish
 * only resolves the displayer, and the result callback given to Process clears the mark and
 * records the result.
 */
#include "services/ads/bridge_ad_display.h"

#include <algorithm>
#include <exception>

#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"
#include "services/ads/ad_id_text.h"
#include "services/ads/analytics_utils.h"

namespace Quill::Internal {

BridgeAdDisplay::BridgeAdDisplay(std::string name, IAsyncHelper<AdResult>& displayer)
    : _name(std::move(name)), _displayer(displayer) {}

Task<AdResult> BridgeAdDisplay::Show(const std::function<void()>& send) {
    return _displayer.Process(
        [this, &send] {
            // Set before send, so that an answer arriving while send is still running is accepted
            // by Finish.
            _displaying = true;
            _watchdogAt = Runtime::GameLoop::Current().clock().unscaledTime + kShowWatchdogSeconds;
            // A show that starts at 0 s and closes at 20 s leaves its timer behind. When that
            // fires at 90 s during a show begun at 30 s, round 1 no longer matches 2 and the newer
            // show goes on.
            const int round = ++_round;
            Runtime::GameLoop::Current().timers().After(kShowWatchdogSeconds, Runtime::TimeKind::Unscaled,
                                                        [this, alive = std::weak_ptr<bool>(_alive), round] {
                                                            if (!alive.expired() && _displaying && _round == round) {
                                                                Runtime::Log::Error(_name +
                                                                                    ": the show never ended; it "
                                                                                    "failed by the watchdog.");
                                                                Finish(AdResult::Failed);
                                                            }
                                                        });
            try {
                send();
            } catch (const std::exception& e) {
                Runtime::Log::Error(_name + ": the show could not be sent: " + e.what());
                Finish(AdResult::Failed);
            }
        },
        [this, alive = std::weak_ptr<bool>(_alive)](AdResult result) {
            // The displayer can outlive this ad, so the flag is tested before any member is
            // touched.
            if (!alive.expired()) {
                _displaying = false;
                _lastResult = AnalyticsUtils::ParseAdResult(result);
            }
        });
}

bool BridgeAdDisplay::Finish(AdResult result) {
    // The displayer is shared, so without this check a stray answer could end another ad's show.
    if (!_displaying) {
        Runtime::Log::Warning(_name + ": an answer for no show of this ad was ignored.");
        return false;
    }
    _displayer.Resolve(result);
    return true;
}

AdStatus BridgeAdDisplay::Status(std::string network, std::string_view adId, bool loading) const {
    const double now = Runtime::GameLoop::Current().clock().unscaledTime;
    // A watchdog due at 190 gives 60 at time 130 and 0 once it is past; -1 means no show of this
    // ad is up.
    return {"network", std::move(network), AdIdText::Masked(adId),
            _displaying ? "showing" : loading ? "loading" : "idle", _displaying ? std::max(0.0, _watchdogAt - now) : -1.0,
            _lastResult, {}};
}

} // namespace Quill::Internal
