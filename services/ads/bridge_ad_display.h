#pragma once
#include <string_view>

#include "services/ads/ad_status.h"
#include <functional>
#include <memory>
#include <string>

#include "services/ads/ad_result.h"
#include "services/async_helper.h"
#include "services/task.h"

namespace Quill::Internal {

/// The show side of a network ad over the bridge: shows go through the process-wide displayer,
/// so one full-screen ad of any network is up at a time; a show ends by this ad's own answer or,
/// when the native side stays silent, by a watchdog on the unscaled clock. Main thread only.
class BridgeAdDisplay {
public:
    /// A show the native side never ends fails after this long: the longest test ad (30 s) plus 60 s.
    static constexpr double kShowWatchdogSeconds = 90.0;

    /// `name` goes into log lines.
    BridgeAdDisplay(std::string name, IAsyncHelper<AdResult>& displayer);
    /// This ad's show is the one on screen.
    bool IsDisplaying() const { return _displaying; }
    /// Any network's show is on screen.
    bool IsAnyDisplaying() const { return _displayer.IsProcessing(); }
    /// Runs `send` unless a show is already up, whose task it then returns.
    Task<AdResult> Show(const std::function<void()>& send);
    /// Ends this ad's show. A late, repeated or foreign answer (no show of this ad is up) ends
    /// nothing and is logged; false then.
    bool Finish(AdResult result);
    /// The network layer's status: "showing" with the watchdog's seconds left, else "loading"
    /// when `loading`, else "idle"; the last show's result. Asks nothing of the native side.
    AdStatus Status(std::string network, std::string_view adId, bool loading) const;

private:
    std::string _name;
    IAsyncHelper<AdResult>& _displayer;
    bool _displaying = false;
    /// Count of shows started, so the watchdog only ends the show that armed it.
    int _round = 0;
    /// Unscaled time the running show's watchdog fires.
    double _watchdogAt = 0.0;
    std::string _lastResult;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Quill::Internal
