#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "services/ads/ad_format.h"
#include "services/ads/ads_config.h"
#include "services/ads/i_ads_manager.h"
#include "services/ads/lazy_banner_ad.h"
#include "services/ads/lazy_full_screen_ad.h"
#include "services/i_analytics_manager.h"

namespace Quill {

/// Turns an ads configuration into one stable ad object per format from construction on, and
/// fills the slots once the configured networks are initialised. Main thread only.
class DefaultAdsManager : public IAdsManager {
public:
    /// Show events go to an analytics manager that is never initialised (they are dropped).
    explicit DefaultAdsManager(std::shared_ptr<Internal::AdsConfig> config);
    DefaultAdsManager(std::shared_ptr<Internal::AdsConfig> config, std::shared_ptr<IAnalyticsManager> analyticsManager);

    Task<bool> Initialize() override;
    void Destroy() override {}
    std::shared_ptr<IBannerAd> RectangleAd() const override { return _bannerAds.at(AdFormat::Rectangle); }
    std::shared_ptr<IFullScreenAd> InterstitialAd() const override { return _fullScreenAds.at(AdFormat::Interstitial).ad; }
    std::shared_ptr<IFullScreenAd> RewardedAd() const override { return _fullScreenAds.at(AdFormat::Rewarded).ad; }

private:
    struct AdEntry {
        std::shared_ptr<IFullScreenAd> ad;
        std::shared_ptr<Internal::LazyFullScreenAd> slot;
    };
    Task<bool> InitializeImpl();

    std::optional<Task<bool>> _initializer;
    std::shared_ptr<IAnalyticsManager> _analyticsManager;
    std::shared_ptr<ICapper> _displayCapper;
    std::shared_ptr<Internal::AdsConfig> _config;
    std::map<AdFormat, std::shared_ptr<Internal::LazyBannerAd>> _bannerAds;
    std::map<AdFormat, AdEntry> _fullScreenAds;
};

} // namespace Quill
