/*
 * Supplies one BridgeAdNetwork with the AdMob arguments for each format: the names it is to use,
 * the ad id and, for full-screen ads, either the interstitial or the rewarded result choice. No ad
 * is kept in this class; each create call hands the network's result straight to the caller.
 */
#include "services/ads/ad_mob.h"

namespace Quill::Internal {
namespace {

std::string_view SizeName(AdMobBannerAdSize size) {
    // There is no default case, so compilers that check enum switches can flag a new size; a value
    // outside the enum falls through to "Unknown".
    switch (size) {
    case AdMobBannerAdSize::Normal:
        return "Normal";
    case AdMobBannerAdSize::Large:
        return "Large";
    case AdMobBannerAdSize::Smart:
        return "Smart";
    case AdMobBannerAdSize::MediumRectangle:
        return "MediumRectangle";
    }
    return "Unknown";
}

} // namespace

AdMob::AdMob(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
             PluginManager::Destroyer destroyer)
    : _destroyer(std::move(destroyer)), _network("AdMob", "AdMobBridge", "ad_mob", std::move(bridge), logger) {
    // `_network` got a copy of `logger`, unlike the moved `bridge`, which is why it can still be
    // used here.
    logger->Debug("AdMob: constructor");
}

Task<bool> AdMob::Initialize() { return _network.Initialize(""); }

std::shared_ptr<IBannerAd> AdMob::CreateBannerAd(const std::string& adId, AdMobBannerAdSize size) {
    return _network.CreateBannerAd("AdMobBannerAd", adId, static_cast<int>(size), SizeName(size));
}

std::shared_ptr<IFullScreenAd> AdMob::CreateAppOpenAd(const std::string& adId) {
    return _network.CreateFullScreenAd("AdMobAppOpenAd", "AdMobBridgeCreateAppOpenAd",
                                       DefaultFullScreenAd::InterstitialResult, adId);
}

std::shared_ptr<IFullScreenAd> AdMob::CreateInterstitialAd(const std::string& adId) {
    return _network.CreateFullScreenAd("AdMobInterstitialAd", "AdMobBridgeCreateInterstitialAd",
                                       DefaultFullScreenAd::InterstitialResult, adId);
}

// Uses RewardedResult like the rewarded ad, not InterstitialResult, despite the word interstitial
// in its name.
std::shared_ptr<IFullScreenAd> AdMob::CreateRewardedInterstitialAd(const std::string& adId) {
    return _network.CreateFullScreenAd("AdMobRewardedInterstitialAd", "AdMobBridgeCreateRewardedInterstitialAd",
                                       DefaultFullScreenAd::RewardedResult, adId);
}

std::shared_ptr<IFullScreenAd> AdMob::CreateRewardedAd(const std::string& adId) {
    return _network.CreateFullScreenAd("AdMobRewardedAd", "AdMobBridgeCreateRewardedAd",
                                       DefaultFullScreenAd::RewardedResult, adId);
}

} // namespace Quill::Internal
