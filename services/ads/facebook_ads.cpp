/*
 * Passes Facebook ad requests on to its BridgeAdNetwork member, which builds the ad objects.
 * Banners carry their size along; the two full-screen kinds go through one call and differ in the
 * names they pass and in the parser that turns the closing message into a result.
 */
#include "services/ads/facebook_ads.h"

namespace Quill::Internal {
namespace {

std::string_view SizeName(FacebookBannerAdSize size) {
    switch (size) {
    case FacebookBannerAdSize::BannerHeight50:
        return "BannerHeight50";
    case FacebookBannerAdSize::BannerHeight90:
        return "BannerHeight90";
    case FacebookBannerAdSize::Interstitial:
        return "Interstitial";
    case FacebookBannerAdSize::RectangleHeight250:
        return "RectangleHeight250";
    }
    // Reached when the value matches no enumerator, such as a number cast to the enum.
    return "Unknown";
}

} // namespace

// Members are destroyed in reverse order of declaration, so _network goes before _destroyer.
FacebookAds::FacebookAds(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
                         PluginManager::Destroyer destroyer)
    : _destroyer(std::move(destroyer)),
      _network("FacebookAds", "FacebookAdsBridge", "facebook_ads", std::move(bridge), std::move(logger)) {}

Task<bool> FacebookAds::Initialize() { return _network.Initialize(""); }

std::shared_ptr<IBannerAd> FacebookAds::CreateBannerAd(const std::string& adId, FacebookBannerAdSize size) {
    // The size is passed both as its number and as its name.
    return _network.CreateBannerAd("FacebookBannerAd", adId, static_cast<int>(size), SizeName(size));
}

std::shared_ptr<IFullScreenAd> FacebookAds::CreateInterstitialAd(const std::string& adId) {
    return _network.CreateFullScreenAd("FacebookInterstitialAd", "FacebookAdsBridgeCreateInterstitialAd",
                                       DefaultFullScreenAd::InterstitialResult, adId);
}

std::shared_ptr<IFullScreenAd> FacebookAds::CreateRewardedAd(const std::string& adId) {
    return _network.CreateFullScreenAd("FacebookRewardedAd", "FacebookAdsBridgeCreateRewardedAd",
                                       DefaultFullScreenAd::RewardedResult, adId);
}

} // namespace Quill::Internal
