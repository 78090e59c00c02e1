/*
 * Ties the Facebook plugin to the ads configuration: it names the network, starts the plugin it is
 * handed and turns an ad format into a banner size.
 */
#pragma once
#include <memory>
#include <string>

#include "services/ads/i_facebook_ads.h"
#include "services/ads/plugin_network_config.h"

namespace Quill::Internal {

/// Facebook Audience Network: banners, rectangles, interstitials and rewarded videos.
class FacebookAdsConfig : public PluginNetworkConfig<IFacebookAds> {
public:
    FacebookAdsConfig() : PluginNetworkConfig("FacebookAdsConfig", DefaultTimeOut) {}
    AdNetwork Network() const override { return AdNetwork::FacebookAds; }

protected:
    Task<bool> InitializePlugin(IFacebookAds& plugin) override { return plugin.Initialize(); }
    // Any format other than Banner gets the 250 rectangle. _plugin must already be set, since it
    // is used without a check.
    std::shared_ptr<IBannerAd> CreateBannerAd(AdFormat format, const std::string& id) override {
        return _plugin->CreateBannerAd(id, format == AdFormat::Banner ? FacebookBannerAdSize::BannerHeight50
                                                                      : FacebookBannerAdSize::RectangleHeight250);
    }
};

} // namespace Quill::Internal
