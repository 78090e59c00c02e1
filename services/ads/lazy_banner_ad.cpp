/*
 * Keeps a banner's settings while no ad is present and replays them when SetAd brings one. From
 * then on each setter both stores its value and passes it on, and the ad's events are sent on to
 * the slot's own observers. SetAd may be called again: the stored state then goes to the new ad.
 */
#include "services/ads/lazy_banner_ad.h"

#include "runtime/core/errors.h"
#include "services/ads/ad_call.h"
#include "services/task_extensions.h"

namespace Quill::Internal {

// The observer's callbacks capture `this`, so they are detached before the slot goes away.
LazyBannerAd::~LazyBannerAd() { _handle.Clear(); }

void LazyBannerAd::SetAd(std::shared_ptr<IBannerAd> ad) {
    if (!ad) {
        throw Runtime::Error("LazyBannerAd: SetAd: the ad must exist");
    }
    // Drops the observer on any earlier ad, so that ad's events no longer reach this slot.
    _handle.Clear();
    _handle.Bind<AdObserver>(*ad).AddObserver(AdObserver{
        [this] {
            // Hidden and shown again, so a freshly loaded banner comes up.
            if (_visible) {
                _ad->SetIsVisible(false);
                _ad->SetIsVisible(true);
            }
            DispatchLoaded();
        },
        [this](const AdLoadResult& r) { DispatchLoadResult(r); }, [this] { DispatchClicked(); }});
    _ad = std::move(ad);
    _ad->SetIsVisible(_visible);
    _ad->SetAnchor(_anchor);
    _ad->SetPosition(_position);
    // Visibility, anchor and position have defaults and are always sent; a size is sent only once
    // someone has set one, so otherwise the ad keeps its own.
    if (_size) {
        _ad->SetSize(*_size);
    }
    // Started last, with the observer attached and `_ad` set, because the loaded callback uses
    // `_ad`. The task is not awaited here; observers hear the outcome.
    TaskExtensions::Forget(AdCall::Load(_ad, "LazyBannerAd"));
}

void LazyBannerAd::SetIsVisible(bool value) {
    _visible = value;
    if (_ad) {
        _ad->SetIsVisible(value);
    }
}

void LazyBannerAd::SetAnchor(AdVector value) {
    _anchor = value;
    if (_ad) {
        _ad->SetAnchor(value);
    }
}

void LazyBannerAd::SetPosition(AdVector value) {
    _position = value;
    if (_ad) {
        _ad->SetPosition(value);
    }
}

void LazyBannerAd::SetSize(AdVector value) {
    _size = value;
    if (_ad) {
        _ad->SetSize(value);
    }
}

Task<bool> LazyBannerAd::Load() {
    if (!_ad) {
        return FromResult(false);
    }
    return AdCall::Load(_ad, "LazyBannerAd");
}

} // namespace Quill::Internal
