/*
 * Creates the Facebook plugin through PluginManager, keeps it in _plugin and returns its
 * initialization task; banners are built from that plugin, so it has to be created first.
 */
#include "services/ads/facebook_ads_config.h"

#include "services/plugin_manager.h"

namespace Quill::Internal {

Task<bool> FacebookAdsConfig::StartPlugin() {
    _plugin = PluginManager::CreatePlugin<IFacebookAds>();
    return _plugin->Initialize();
}

std::shared_ptr<IBannerAd> FacebookAdsConfig::CreateBannerAd(AdFormat format, const std::string& id) {
    return _plugin->CreateBannerAd(id, format == AdFormat::Banner ? FacebookBannerAdSize::BannerHeight50
                                                                  : FacebookBannerAdSize::RectangleHeight250);
}

} // namespace Quill::Internal
