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

/// Unity Ads banner sizes; the numbers go on the wire.
enum class UnityBannerAdSize : std::int32_t { Normal = 0 };

/// The Unity Ads network plugin. A create call yields no ad (empty) when refused.
class IUnityAds : public IPlugin {
public:
    static constexpr std::string_view PluginName = "UnityAds";

    virtual Task<bool> Initialize(const std::string& gameId, bool testModeEnabled) = 0;
    virtual std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, UnityBannerAdSize size) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) = 0;
};

} // namespace Quill
