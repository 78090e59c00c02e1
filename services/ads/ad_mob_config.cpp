#include "services/ads/ad_mob_config.h"

#include "services/plugin_manager.h"

namespace Quill::Internal {

Task<bool> AdMobConfig::StartPlugin() {
    _plugin = PluginManager::CreatePlugin<IAdMob>();
    return _plugin->Initialize();
}

std::shared_ptr<IBannerAd> AdMobConfig::CreateBannerAd(AdFormat format, const std::string& id) {
    return _plugin->CreateBannerAd(id, format == AdFormat::Banner ? AdMobBannerAdSize::Normal
                                                                  : AdMobBannerAdSize::MediumRectangle);
}

std::shared_ptr<IFullScreenAd> AdMobConfig::CreateFullScreenAd(AdFormat format, const std::string& id) {
    switch (format) {
    case AdFormat::AppOpen:
        return _plugin->CreateAppOpenAd(id);
    case AdFormat::Interstitial:
        return _plugin->CreateInterstitialAd(id);
    case AdFormat::RewardedInterstitial:
        return _plugin->CreateRewardedInterstitialAd(id);
    default:
        return _plugin->CreateRewardedAd(id);
    }
}

} // namespace Quill::Internal
