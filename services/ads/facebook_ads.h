#pragma once
#include "services/ads/bridge_ad_network.h"
#include "services/ads/i_facebook_ads.h"
#include "services/plugin_manager.h"

namespace Quill::Internal {

/// Game side of the Facebook Audience Network over the message bridge. Main thread only.
class FacebookAds : public IFacebookAds {
public:
    FacebookAds(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
                PluginManager::Destroyer destroyer);
    Task<bool> Initialize() override;
    std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, FacebookBannerAdSize size) override;
    std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) override;
    std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) override;

private:
    PluginManager::Destroyer _destroyer;
    BridgeAdNetwork _network;
};

} // namespace Quill::Internal
