#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/ads/i_banner_ad.h"
#include "services/ads/i_full_screen_ad.h"
#include "services/i_plugin.h"
#include "services/task.h"

namespace Quill {

/// Facebook Audience Network banner sizes; the numbers go on the wire.
enum class FacebookBannerAdSize : std::int32_t {
    BannerHeight50 = 0,
    BannerHeight90 = 1,
    Interstitial = 2,
    RectangleHeight250 = 3,
};

/// The Facebook Audience Network plugin. A create call yields no ad (empty) when refused.
class IFacebookAds : public IPlugin {
public:
    static constexpr std::string_view PluginName = "FacebookAds";

    virtual Task<bool> Initialize() = 0;
    virtual std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, FacebookBannerAdSize size) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) = 0;
};

} // namespace Quill
