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

/// AdMob banner sizes; the numbers go on the wire.
enum class AdMobBannerAdSize : std::int32_t { Normal = 0, Large = 1, Smart = 2, MediumRectangle = 3 };

/// The AdMob network plugin. A create call yields no ad (empty) when the network refuses it.
class IAdMob : public IPlugin {
public:
    static constexpr std::string_view PluginName = "AdMob";

    virtual Task<bool> Initialize() = 0;
    virtual std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, AdMobBannerAdSize size) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateAppOpenAd(const std::string& adId) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateRewardedInterstitialAd(const std::string& adId) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) = 0;
};

} // namespace Quill
