/*
 * Routes IronSource's bridge messages to the plugin's own ad objects and hands those objects out.
 * The constructor registers the handlers before any ad exists, so each handler looks its ad up
 * when a message arrives. Callers receive a guarded wrapper while callbacks reach the bare ad
 * inside it, and both are made together on the first request. Initialisation and the banner go
 * through `_network`.
 */
#include "services/ads/iron_source.h"

#include "services/ads/ad_id_text.h"
#include "services/ads/guarded_full_screen_ad.h"
#include "services/ads/mediation_manager.h"

namespace Quill::Internal {
namespace {

std::string_view SizeName(IronSourceBannerAdSize size) {
    switch (size) {
    case IronSourceBannerAdSize::Banner:
        return "Banner";
    case IronSourceBannerAdSize::Large:
        return "Large";
    case IronSourceBannerAdSize::Rectangle:
        return "Rectangle";
    }
    // Reached when a number cast to the enum matches none of its enumerators.
    return "Unknown";
}

} // namespace

// `_bridge` and `_logger` are declared before `_network`, so they take their copies before the
// parameters are moved into it. Reordering those fields would leave them copying from moved-from
// pointers.
IronSource::IronSource(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
                       PluginManager::Destroyer destroyer)
    : _bridge(bridge), _logger(logger), _destroyer(std::move(destroyer)),
      _network("IronSource", "IronSourceBridge", "iron_source", std::move(bridge), std::move(logger)) {
    _logger->Debug("IronSource: constructor");
    RegisterCallbacks();
}

void IronSource::RegisterCallbacks() {
    // Callbacks for an ad not made yet are dropped: a close that names no show of ours ends none.
    using Action = void (*)(IronSourceFullScreenAd&, const std::string&);
    // `rewarded` picks the ad and `action` the method to call on it. The actions capture nothing,
    // which lets them convert to the plain function pointer `Action`.
    const auto bind = [this](const char* tag, bool rewarded, Action action) {
        _bridge->RegisterHandler(
            [this, alive = std::weak_ptr<bool>(_alive), rewarded, action](const std::string& message) {
                // The handler holds a raw `this`, so this test must come before any field is read.
                if (alive.expired()) {
                    return;
                }
                // The field is read when the message arrives; a pointer captured at registration
                // would stay empty, since the constructor registers before any ad is made.
                if (const auto& ad = rewarded ? _rewardedAd : _interstitialAd) {
                    action(*ad, message);
                }
            },
            tag);
    };
    bind("IronSourceBridgeOnInterstitialAdLoaded", false, [](IronSourceFullScreenAd& ad, const std::string&) { ad.OnLoaded(); });
    bind("IronSourceBridgeOnInterstitialAdFailedToLoad", false,
         [](IronSourceFullScreenAd& ad, const std::string& m) { ad.OnFailedToLoad(m); });
    bind("IronSourceBridgeOnInterstitialAdFailedToShow", false,
         [](IronSourceFullScreenAd& ad, const std::string& m) { ad.OnFailedToShow(m); });
    bind("IronSourceBridgeOnInterstitialAdClicked", false, [](IronSourceFullScreenAd& ad, const std::string&) { ad.OnClicked(); });
    // An interstitial has no reward to miss, so its close counts as Completed whatever the message
    // says.
    bind("IronSourceBridgeOnInterstitialAdClosed", false,
         [](IronSourceFullScreenAd& ad, const std::string&) { ad.OnClosed(AdResult::Completed); });
    bind("IronSourceBridgeOnRewardedAdLoaded", true, [](IronSourceFullScreenAd& ad, const std::string&) { ad.OnLoaded(); });
    bind("IronSourceBridgeOnRewardedAdFailedToShow", true,
         [](IronSourceFullScreenAd& ad, const std::string& m) { ad.OnFailedToShow(m); });
    bind("IronSourceBridgeOnRewardedAdClicked", true, [](IronSourceFullScreenAd& ad, const std::string&) { ad.OnClicked(); });
    // Only the exact text "true" counts as Completed; "false", "True" or an empty message gives
    // Canceled.
    bind("IronSourceBridgeOnRewardedAdClosed", true, [](IronSourceFullScreenAd& ad, const std::string& m) {
        ad.OnClosed(m == "true" ? AdResult::Completed : AdResult::Canceled);
    });
}

Task<bool> IronSource::Initialize(const std::string& appKey) { return _network.Initialize(appKey); }

std::shared_ptr<IBannerAd> IronSource::CreateBannerAd(const std::string& adId, IronSourceBannerAdSize size) {
    // The first ad made fixes both id and size: after a Banner request, a Rectangle request gets
    // the same Banner-sized ad. An empty result is not remembered, so the next call tries again.
    if (!_bannerAd) {
        _bannerAd = _network.CreateBannerAd("IronSourceBannerAd", adId, static_cast<int>(size), SizeName(size));
    }
    return _bannerAd;
}

std::shared_ptr<IFullScreenAd> IronSource::CreateInterstitialAd(const std::string& adId) {
    _logger->Debug("IronSource: CreateInterstitialAd: id = " + AdIdText::Masked(adId));
    return Shared(false, adId);
}

std::shared_ptr<IFullScreenAd> IronSource::CreateRewardedAd(const std::string& adId) {
    _logger->Debug("IronSource: CreateRewardedAd: id = " + AdIdText::Masked(adId));
    return Shared(true, adId);
}

std::shared_ptr<IFullScreenAd> IronSource::Shared(bool rewarded, const std::string& adId) {
    // References to the fields, so the assignments below fill the plugin's own slots: `ad` for the
    // callbacks, `shared` for the callers.
    auto& ad = rewarded ? _rewardedAd : _interstitialAd;
    auto& shared = rewarded ? _sharedRewardedAd : _sharedInterstitialAd;
    if (!shared) {
        ad = std::make_shared<IronSourceFullScreenAd>(rewarded, _bridge, _logger,
                                                      MediationManager::Instance().AdDisplayer(), adId);
        shared = std::make_shared<GuardedFullScreenAd>(ad);
    }
    return shared;
}

} // namespace Quill::Internal
