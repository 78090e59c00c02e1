/*
 * Declares an IAdMob whose calls all go to a BridgeAdNetwork member, so the class itself holds
 * only that network and the destroyer handed in at construction.
 */
#pragma once
#include "services/ads/bridge_ad_network.h"
#include "services/ads/i_ad_mob.h"
#include "services/plugin_manager.h"

namespace Quill::Internal {

/// Game side of the AdMob network over the message bridge. Main thread only.
class AdMob : public IAdMob {
public:
    AdMob(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger, PluginManager::Destroyer destroyer);
    Task<bool> Initialize() override;
    std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, AdMobBannerAdSize size) override;
    std::shared_ptr<IFullScreenAd> CreateAppOpenAd(const std::string& adId) override;
    std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) override;
    std::shared_ptr<IFullScreenAd> CreateRewardedInterstitialAd(const std::string& adId) override;
    std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) override;

private:
    // Declared before `_network`, so it is built first and destroyed last; swapping the two would
    // reverse that order.
    PluginManager::Destroyer _destroyer;
    BridgeAdNetwork _network;
};

} // namespace Quill::Internal
