#pragma once
#include <memory>
#include <string>

#include "services/ads/bridge_ad_display.h"
#include "services/ads/i_full_screen_ad.h"
#include "services/i_message_bridge.h"
#include "services/logger.h"
#include "services/observer_manager.h"

namespace Quill::Internal {

/// A Unity Ads interstitial or rewarded video of one id. Both kinds speak the rewarded tags; they
/// differ only in what a close earns. A load is asked for and answered by what is there now (the
/// video arrives later with "UnityAdsBridgeOnLoaded"). The plugin routes callbacks to it by id.
/// Main thread only.
class UnityFullScreenAd : public IFullScreenAd {
public:
    UnityFullScreenAd(bool rewarded, std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
                      IAsyncHelper<AdResult>& displayer, std::string adId);

    bool IsLoaded() override;
    Task<bool> Load() override;
    Task<AdResult> Show() override;
    /// The network layer's state by its own loads and shows, never by asking the native side.
    AdStatus Status() override;
    std::int32_t AddObserver(AdObserver observer) override { return _observers.AddObserver(std::move(observer)); }
    bool RemoveObserver(std::int32_t id) override { return _observers.RemoveObserver(id); }

    bool rewarded() const { return _rewarded; }
    bool IsDisplaying() const { return _display.IsDisplaying(); }
    void OnLoaded();
    void OnFailedToShow() { _display.Finish(AdResult::Failed); }
    /// `rewardEarned`: the close's "rewarded"; an interstitial always completes.
    void OnClosed(bool rewardEarned);

private:
    bool _rewarded;
    std::shared_ptr<IMessageBridge> _bridge;
    std::shared_ptr<ILogger> _logger;
    std::string _adId;
    ObserverManager<AdObserver> _observers;
    BridgeAdDisplay _display;
};

} // namespace Quill::Internal
