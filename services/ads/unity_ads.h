#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "services/ads/bridge_ad_network.h"
#include "services/ads/i_unity_ads.h"
#include "services/ads/unity_full_screen_ad.h"
#include "services/plugin_manager.h"

namespace Quill::Internal {

/// Game side of the Unity Ads network over the message bridge: banners by id, and one
/// interstitial or rewarded video per id (the first kind asked for an id keeps it). Callbacks
/// name their ad; only that ad's show on screen ends. Main thread only.
class UnityAds : public IUnityAds {
public:
    UnityAds(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
             PluginManager::Destroyer destroyer);
    Task<bool> Initialize(const std::string& gameId, bool testModeEnabled) override;
    std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, UnityBannerAdSize size) override;
    std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) override;
    std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) override;

private:
    std::shared_ptr<IFullScreenAd> FullScreen(bool rewarded, const std::string& adId);
    void RegisterCallbacks();
    void OnFailedToShow(const std::string& message);
    void OnClosed(const std::string& message);
    /// The ad of `adId`; empty when there is none.
    UnityFullScreenAd* Find(const std::string& adId) const;
    /// The ad whose show is up; empty when none of ours is.
    UnityFullScreenAd* Displaying() const;

    std::shared_ptr<IMessageBridge> _bridge;
    std::shared_ptr<ILogger> _logger;
    PluginManager::Destroyer _destroyer;
    BridgeAdNetwork _network;
    /// By id: (guarded wrapper, inner ad).
    std::map<std::string, std::pair<std::shared_ptr<IFullScreenAd>, std::shared_ptr<UnityFullScreenAd>>> _fullScreenAds;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Quill::Internal
