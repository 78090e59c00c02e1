/*
 * Drives one IronSource full-screen ad by sending bridge calls and turning the plugin's callbacks
 * into load results, show results and observer events. Interstitial loads run through `_loader`,
 * which the load callbacks finish; rewarded videos bypass it. Shows of both kinds start in
 * `_display` and end when a close or failure callback finishes them.
 */
#include "services/ads/iron_source_full_screen_ad.h"

#include "runtime/core/log.h"
#include "services/ads/ad_failure_payload.h"

namespace Quill::Internal {

// `_kind` and `_observers` are declared before `_loader` and `_display`, which are built from
// them, so that field order must stay.
IronSourceFullScreenAd::IronSourceFullScreenAd(bool rewarded, std::shared_ptr<IMessageBridge> bridge,
                                               std::shared_ptr<ILogger> logger, IAsyncHelper<AdResult>& displayer,
                                               std::string adId)
    : _rewarded(rewarded), _bridge(std::move(bridge)), _logger(std::move(logger)),
      _kind(rewarded ? "RewardedAd" : "InterstitialAd"), _adId(std::move(adId)),
      _loader("IronSource" + _kind, "iron_source", _observers), _display("IronSource" + _kind, displayer) {}

// For a rewarded video the tag is "IronSourceBridgeHasRewardedAd"; any reply but "true" means not
// loaded.
bool IronSourceFullScreenAd::IsLoaded() { return _bridge->Call("IronSourceBridgeHas" + _kind, "") == "true"; }

Task<bool> IronSourceFullScreenAd::Load() {
    if (_rewarded) {
        // Rewarded videos load by themselves: only ask whether one is there.
        return FromResult(IsLoaded());
    }
    return _loader.Load([this] { _bridge->Call("IronSourceBridgeLoadInterstitialAd", ""); });
}

AdStatus IronSourceFullScreenAd::Status() { return _display.Status("iron_source", _adId, _loader.IsLoading()); }

Task<AdResult> IronSourceFullScreenAd::Show() {
    _logger->Debug("IronSource" + _kind + ": Show: displaying = " + (_display.IsAnyDisplaying() ? "True" : "False"));
    return _display.Show([this] { _bridge->Call("IronSourceBridgeShow" + _kind, _adId); });
}

void IronSourceFullScreenAd::OnLoaded() {
    // Load starts no `_loader` run for a rewarded video, so there is none to finish and the
    // observers are told directly.
    if (_rewarded) {
        _observers.DispatchEvent([](AdObserver& o) {
            if (o.OnLoaded) {
                o.OnLoaded();
            }
        });
        return;
    }
    _loader.OnLoaded();
}

void IronSourceFullScreenAd::OnFailedToLoad(const std::string& message) { _loader.OnFailedToLoad(message); }

void IronSourceFullScreenAd::OnFailedToShow(const std::string& message) {
    std::string error;
    if (!AdFailurePayload::Parse(message, error)) {
        // Unreadable, but still a failure: the show must not stay up.
        Runtime::Log::Error("IronSource" + _kind + ": unreadable show failure: " + error);
    }
    // Runs for readable and unreadable messages alike, so whoever awaits the show gets an answer.
    _display.Finish(AdResult::Failed);
}

void IronSourceFullScreenAd::OnClicked() {
    _observers.DispatchEvent([](AdObserver& o) {
        if (o.OnClicked) {
            o.OnClicked();
        }
    });
}

} // namespace Quill::Internal
