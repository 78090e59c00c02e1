#pragma once
#include <memory>
#include <string_view>

#include "services/ads/i_banner_ad.h"
#include "services/ads/i_full_screen_ad.h"
#include "services/i_service.h"

namespace Quill {

/// The library's ads service: one stable ad object per handed-out format.
class IAdsManager : public IService {
public:
    static constexpr std::string_view ServiceName = "QuillIAdsManager";
    std::string_view serviceName() const override { return ServiceName; }
    virtual std::shared_ptr<IBannerAd> RectangleAd() const = 0;
    virtual std::shared_ptr<IFullScreenAd> InterstitialAd() const = 0;
    virtual std::shared_ptr<IFullScreenAd> RewardedAd() const = 0;
};

} // namespace Quill
