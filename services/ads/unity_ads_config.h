#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "services/ads/i_unity_ads.h"
#include "services/ads/null_banner_ad.h"
#include "services/ads/plugin_network_config.h"

namespace Quill::Internal {

/// Unity Ads: banners, interstitials and rewarded videos (no rectangle); initialised with the
/// game id, test mode off, waiting at most `timeOut` seconds.
class UnityAdsConfig : public PluginNetworkConfig<IUnityAds> {
public:
    UnityAdsConfig(std::string appId, std::int32_t timeOut)
        : PluginNetworkConfig("UnityAdsConfig", timeOut), _appId(std::move(appId)) {}
    AdNetwork Network() const override { return AdNetwork::UnityAds; }

protected:
    Task<bool> InitializePlugin(IUnityAds& plugin) override { return plugin.Initialize(_appId, false); }
    std::shared_ptr<IBannerAd> CreateBannerAd(AdFormat format, const std::string& id) override {
        if (format == AdFormat::Rectangle) {
            return std::make_shared<NullBannerAd>();
        }
        return _plugin->CreateBannerAd(id, UnityBannerAdSize::Normal);
    }

private:
    std::string _appId;
};

} // namespace Quill::Internal
