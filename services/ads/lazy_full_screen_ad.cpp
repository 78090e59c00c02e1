/*
 * Gates one full-screen ad behind a display capper and passes its events on to the slot's
 * observers. SetAd attaches the observer and then starts a load. Show checks for an ad, then the
 * capper, and holds the capper's lock while the ad is up, which makes other slots using the same
 * capper answer Capped.
 */
#include "services/ads/lazy_full_screen_ad.h"

#include "runtime/core/errors.h"
#include "services/ads/ad_call.h"
#include "services/ads/analytics_utils.h"
#include "services/task_extensions.h"

namespace Quill::Internal {

LazyFullScreenAd::LazyFullScreenAd(std::shared_ptr<ICapper> displayCapper) : _displayCapper(std::move(displayCapper)) {
    if (!_displayCapper) {
        throw Runtime::Error("LazyFullScreenAd: constructor: the display capper must exist");
    }
}

LazyFullScreenAd::~LazyFullScreenAd() { _handle.Clear(); }

void LazyFullScreenAd::SetAd(std::shared_ptr<IFullScreenAd> ad) {
    if (!ad) {
        throw Runtime::Error("LazyFullScreenAd: SetAd: the ad must exist");
    }
    _handle.Clear();
    // Attached before the load starts, so an early load event is not missed.
    _handle.Bind<AdObserver>(*ad).AddObserver(Forwarder());
    _ad = std::move(ad);
    TaskExtensions::Forget(AdCall::Load(_ad, "LazyFullScreenAd"));
}

Task<bool> LazyFullScreenAd::Load() {
    if (!_ad) {
        return FromResult(false);
    }
    return AdCall::Load(_ad, "LazyFullScreenAd");
}

Task<AdResult> LazyFullScreenAd::Show() {
    // Keeps the slot alive while the show is awaited, since fields are written afterwards. The
    // slot must therefore be owned by a shared_ptr.
    const auto self = shared_from_this();
    if (!_ad) {
        co_return AdResult::NotInitialized;
    }
    if (_displayCapper->IsCapped()) {
        co_return AdResult::Capped;
    }
    _displayCapper->Lock();
    _showing = true;
    // AdCall answers a failing show with Failed, so the unlock below always runs.
    const AdResult result = co_await AdCall::Show(_ad, "LazyFullScreenAd");
    _showing = false;
    // Set only for shows that reached the ad; refusals with NotInitialized or Capped leave the
    // earlier result in place.
    _lastResult = AnalyticsUtils::ParseAdResult(result);
    _displayCapper->Unlock();
    // Runs whatever the result, so a Failed show is capped too. With a LockCapper this leaves the
    // slot free at once.
    _displayCapper->Cap();
    co_return result;
}

AdStatus LazyFullScreenAd::Status() {
    AdStatus status{"slot", {}, {}, "not set", -1.0, _lastResult, {}};
    if (!_ad) {
        return status;
    }
    status.inner.push_back(_ad->Status());
    // Tested before the capper, because this slot's own show locks it and would otherwise read as
    // "capped".
    if (_showing) {
        status.state = "showing";
    } else if (_displayCapper->IsCapped()) {
        status.state = "capped";
        status.secondsLeft = _displayCapper->SecondsLeft();
    } else {
        status.state = _ad->IsLoaded() ? "loaded" : "not loaded";
    }
    return status;
}

} // namespace Quill::Internal
