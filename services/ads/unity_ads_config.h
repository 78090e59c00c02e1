#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "services/ads/i_unity_ads.h"
#include "services/ads/network_config.h"

namespace Quill::Internal {

/// Unity Ads: banners, interstitials and rewarded videos (no rectangle); initialised with the
/// game id, test mode off, waiting at most `timeOut` seconds.
class UnityAdsConfig : public NetworkConfig {
public:
    UnityAdsConfig(std::string appId, std::int32_t timeOut)
        : NetworkConfig("UnityAdsConfig", timeOut), _appId(std::move(appId)) {}
    AdNetwork Network() const override { return AdNetwork::UnityAds; }

protected:
    Task<bool> StartPlugin() override;
    std::shared_ptr<IBannerAd> CreateBannerAd(AdFormat format, const std::string& id) override;
    std::shared_ptr<IFullScreenAd> CreateFullScreenAd(AdFormat format, const std::string& id) override {
        return InterstitialOrRewarded(*_plugin, format, id);
    }

private:
    std::shared_ptr<IUnityAds> _plugin;
    std::string _appId;
};

} // namespace Quill::Internal
