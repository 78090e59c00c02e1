/*
 * Starts the Unity Ads plugin and makes banner ads from it; StartPlugin fills _plugin, which
 * CreateBannerAd dereferences for every format but Rectangle, so starting has to come first.
 */
#include "services/ads/unity_ads_config.h"

#include "services/ads/null_banner_ad.h"
#include "services/plugin_manager.h"

namespace Quill::Internal {

Task<bool> UnityAdsConfig::StartPlugin() {
    _plugin = PluginManager::CreatePlugin<IUnityAds>();
    return _plugin->Initialize(_appId, false);
}

std::shared_ptr<IBannerAd> UnityAdsConfig::CreateBannerAd(AdFormat format, const std::string& id) {
    if (format == AdFormat::Rectangle) {
        return std::make_shared<NullBannerAd>();
    }
    return _plugin->CreateBannerAd(id, UnityBannerAdSize::Normal);
}

} // namespace Quill::Internal
