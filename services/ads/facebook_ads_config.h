#pragma once
#include <memory>
#include <string>

#include "services/ads/i_facebook_ads.h"
#include "services/ads/network_config.h"

namespace Quill::Internal {

/// Facebook Audience Network: banners, rectangles, interstitials and rewarded videos.
class FacebookAdsConfig : public NetworkConfig {
public:
    FacebookAdsConfig() : NetworkConfig("FacebookAdsConfig", DefaultTimeOut) {}
    AdNetwork Network() const override { return AdNetwork::FacebookAds; }

protected:
    Task<bool> StartPlugin() override;
    std::shared_ptr<IBannerAd> CreateBannerAd(AdFormat format, const std::string& id) override;
    std::shared_ptr<IFullScreenAd> CreateFullScreenAd(AdFormat format, const std::string& id) override {
        return InterstitialOrRewarded(*_plugin, format, id);
    }

private:
    std::shared_ptr<IFacebookAds> _plugin;
};

} // namespace Quill::Internal
