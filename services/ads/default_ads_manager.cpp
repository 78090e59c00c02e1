/*
 * Gives callers ad objects before any network is ready, by putting empty slots in place first and
 * filling them later. The constructor makes a slot per format; Initialize waits for the
 * configuration, asks it for each format's ad and puts those it gets into the slots. Pointers
 * taken before Initialize therefore remain the right ones afterwards.
 */
#include "services/ads/default_ads_manager.h"

#include "services/ads/analytics_full_screen_ad.h"
#include "services/ads/capper.h"
#include "services/null_analytics_manager.h"
#include "services/null_log_manager.h"

namespace Quill {

DefaultAdsManager::DefaultAdsManager(std::shared_ptr<Internal::AdsConfig> config)
    : DefaultAdsManager(std::move(config),
                        std::make_shared<NullAnalyticsManager>(std::make_shared<NullLogManager>())) {}

DefaultAdsManager::DefaultAdsManager(std::shared_ptr<Internal::AdsConfig> config,
                                     std::shared_ptr<IAnalyticsManager> analyticsManager)
    : _analyticsManager(std::move(analyticsManager)), _displayCapper(std::make_shared<Internal::Capper>(0.1F)),
      _config(std::move(config)) {
    for (const AdFormat format : {AdFormat::Banner, AdFormat::Rectangle}) {
        _bannerAds.emplace(format, std::make_shared<Internal::LazyBannerAd>());
    }
    for (const AdFormat format :
         {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::RewardedInterstitial, AdFormat::Rewarded}) {
        // The full-screen slots share one capper and so one cap state. Callers get the analytics
        // wrapper around the slot; the slot is kept beside it because filling needs SetAd.
        auto slot = std::make_shared<Internal::LazyFullScreenAd>(_displayCapper);
        auto ad = std::make_shared<Internal::AnalyticsFullScreenAd>(slot, _analyticsManager, format);
        _fullScreenAds.emplace(format, AdEntry{std::move(ad), std::move(slot)});
    }
}

Task<bool> DefaultAdsManager::Initialize() {
    // The first call's task is kept and returned to later callers, so the slots are filled by a
    // single pass.
    if (!_initializer) {
        _initializer = InitializeImpl();
    }
    return *_initializer;
}

Task<bool> DefaultAdsManager::InitializeImpl() {
    co_await _config->Initialize();
    for (const AdFormat format : {AdFormat::Banner, AdFormat::Rectangle}) {
        // Null when the configuration gives no ad or one of another kind; the slot is then left as
        // it was.
        if (auto banner = std::dynamic_pointer_cast<IBannerAd>(_config->CreateAd(format))) {
            _bannerAds.at(format)->SetAd(std::move(banner));
        }
    }
    for (const AdFormat format :
         {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::RewardedInterstitial, AdFormat::Rewarded}) {
        if (auto ad = std::dynamic_pointer_cast<IFullScreenAd>(_config->CreateAd(format))) {
            _fullScreenAds.at(format).slot->SetAd(std::move(ad));
        }
    }
    // True means the pass is done, even if no slot was filled.
    co_return true;
}

} // namespace Quill
