#pragma once
#include <memory>
#include <string>

#include "services/ads/bridge_ad_display.h"
#include "services/ads/bridge_ad_loader.h"
#include "services/ads/i_full_screen_ad.h"
#include "services/i_message_bridge.h"
#include "services/logger.h"
#include "services/observer_manager.h"

namespace Quill::Internal {

/// IronSource's one interstitial or one rewarded video, reached through the network-level tags
/// ("IronSourceBridgeHas…", "…Load…", "…Show…"). The plugin routes the network's callbacks to it.
/// An interstitial loads on request (one load at a time, timed out as no fill); a rewarded video
/// loads by itself, so its Load only asks whether one is there. Main thread only.
class IronSourceFullScreenAd : public IFullScreenAd {
public:
    /// `rewarded` picks the rewarded tags; `adId` is the placement every show names.
    IronSourceFullScreenAd(bool rewarded, std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
                           IAsyncHelper<AdResult>& displayer, std::string adId);

    bool IsLoaded() override;
    Task<bool> Load() override;
    Task<AdResult> Show() override;
    /// The network layer's state by its own loads and shows, never by asking the native side.
    AdStatus Status() override;
    std::int32_t AddObserver(AdObserver observer) override { return _observers.AddObserver(std::move(observer)); }
    bool RemoveObserver(std::int32_t id) override { return _observers.RemoveObserver(id); }

    void OnLoaded();
    void OnFailedToLoad(const std::string& message);
    void OnFailedToShow(const std::string& message);
    void OnClicked();
    /// The close callback's result; only this ad's show on screen ends.
    void OnClosed(AdResult result) { _display.Finish(result); }

private:
    bool _rewarded;
    std::shared_ptr<IMessageBridge> _bridge;
    std::shared_ptr<ILogger> _logger;
    std::string _kind;
    std::string _adId;
    ObserverManager<AdObserver> _observers;
    BridgeAdLoader _loader;
    BridgeAdDisplay _display;
};

} // namespace Quill::Internal
