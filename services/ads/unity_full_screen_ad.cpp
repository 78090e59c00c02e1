/*
 * Runs one video ad by sending tagged messages over the bridge, with _adId as the payload. Load
 * and IsLoaded ask about the video, Show hands the native call to _display, and OnClosed or
 * OnFailedToShow finishes that display with a result.
 */
#include "services/ads/unity_full_screen_ad.h"

#include "services/task_extensions.h"

namespace Quill::Internal {

UnityFullScreenAd::UnityFullScreenAd(bool rewarded, std::shared_ptr<IMessageBridge> bridge,
                                     std::shared_ptr<ILogger> logger, IAsyncHelper<AdResult>& displayer,
                                     std::string adId)
    : _rewarded(rewarded), _bridge(std::move(bridge)), _logger(std::move(logger)), _adId(std::move(adId)),
      _display(rewarded ? "UnityRewardedAd" : "UnityInterstitialAd", displayer) {}

// Any answer other than the exact text "true" counts as not loaded.
bool UnityFullScreenAd::IsLoaded() { return _bridge->Call("UnityAdsBridgeHasRewardedAd", _adId) == "true"; }

Task<bool> UnityFullScreenAd::Load() {
    // The answer is not waited for: the video reports itself with "UnityAdsBridgeOnLoaded".
    TaskExtensions::Forget(_bridge->CallAsync("UnityAdsBridgeLoadRewardedAd", _adId));
    // False is normal for a first request; true means a video was already there.
    return FromResult(IsLoaded());
}

AdStatus UnityFullScreenAd::Status() { return _display.Status("unity_ads", _adId, false); }

Task<AdResult> UnityFullScreenAd::Show() {
    _logger->Debug(std::string(_rewarded ? "UnityRewardedAd" : "UnityInterstitialAd") +
                   ": Show: displaying = " + (_display.IsAnyDisplaying() ? "True" : "False"));
    return _display.Show([this] { _bridge->Call("UnityAdsBridgeShowRewardedAd", _adId); });
}

void UnityFullScreenAd::OnLoaded() {
    _observers.DispatchEvent([](AdObserver& o) {
        if (o.OnLoaded) {
            o.OnLoaded();
        }
    });
}

void UnityFullScreenAd::OnClosed(bool rewardEarned) {
    // An interstitial gives Completed whatever the flag says; a rewarded video closed with
    // rewardEarned false gives Canceled.
    _display.Finish(!_rewarded || rewardEarned ? AdResult::Completed : AdResult::Canceled);
}

} // namespace Quill::Internal
