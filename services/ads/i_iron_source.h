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

/// IronSource banner sizes; the numbers go on the wire.
enum class IronSourceBannerAdSize : std::int32_t { Banner = 0, Large = 1, Rectangle = 2 };

/// The IronSource network plugin. A create call yields no ad (empty) when refused.
class IIronSource : public IPlugin {
public:
    static constexpr std::string_view PluginName = "IronSource";

    virtual Task<bool> Initialize(const std::string& appKey) = 0;
    virtual std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, IronSourceBannerAdSize size) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) = 0;
};

} // namespace Quill
