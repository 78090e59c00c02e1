#pragma once
#include <memory>
#include <string>

#include "services/ads/bridge_ad_network.h"
#include "services/ads/i_iron_source.h"
#include "services/ads/iron_source_full_screen_ad.h"
#include "services/plugin_manager.h"

namespace Quill::Internal {

/// Game side of the IronSource network over the message bridge: one banner, one interstitial and
/// one rewarded video per plugin, whatever ids the configuration names (the first id is the one
/// shows use). Main thread only.
class IronSource : public IIronSource {
public:
    IronSource(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
               PluginManager::Destroyer destroyer);
    Task<bool> Initialize(const std::string& appKey) override;
    std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, IronSourceBannerAdSize size) override;
    std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) override;
    std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) override;

private:
    /// The shared ad of one kind, made on first request.
    std::shared_ptr<IFullScreenAd> Shared(bool rewarded, const std::string& adId);
    void RegisterCallbacks();

    std::shared_ptr<IMessageBridge> _bridge;
    std::shared_ptr<ILogger> _logger;
    PluginManager::Destroyer _destroyer;
    BridgeAdNetwork _network;
    std::shared_ptr<IBannerAd> _bannerAd;
    std::shared_ptr<IronSourceFullScreenAd> _interstitialAd;
    std::shared_ptr<IFullScreenAd> _sharedInterstitialAd;
    std::shared_ptr<IronSourceFullScreenAd> _rewardedAd;
    std::shared_ptr<IFullScreenAd> _sharedRewardedAd;
    /// Cleared with the plugin: callbacks that come later find nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Quill::Internal
