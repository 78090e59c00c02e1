/*
 * Keeps loading and loaded flags of its own around a network ad and lets a load through only when
 * neither flag nor a running show stands in the way. The derived class supplies IsDisplaying; the
 * full-screen one also clears the loaded flag when it shows.
 */
#include "services/ads/guarded_ad.h"

#include "runtime/core/errors.h"
#include "services/ads/ad_call.h"
#include "services/ads/i_banner_ad.h"
#include "services/ads/i_full_screen_ad.h"

namespace Quill::Internal {

template <class TAd>
GuardedAd<TAd>::GuardedAd(std::shared_ptr<TAd> ad) : _ad(std::move(ad)) {
    if (!_ad) {
        throw Runtime::Error("GuardedAd: constructor: the inner ad must exist");
    }
    _handle.Bind<AdObserver>(*_ad).AddObserver(this->Forwarder());
}

template <class TAd>
GuardedAd<TAd>::~GuardedAd() {
    _handle.Clear();
}

template <class TAd>
Task<bool> GuardedAd<TAd>::Load() {
    const auto self = this->shared_from_this();
    if (_isLoaded) {
        co_return true;
    }
    if (IsDisplaying() || _isLoading) {
        co_return false;
    }
    // Set before the wait, so a Load arriving meanwhile returns false and does not reach the inner
    // ad.
    _isLoading = true;
    const bool loaded = co_await AdCall::Load(_ad, "GuardedAd");
    _isLoading = false;
    _isLoaded = loaded;
    co_return loaded;
}

template <class TAd>
AdStatus GuardedAd<TAd>::Status() {
    const char* state = IsDisplaying() ? "showing" : _isLoading ? "loading" : _isLoaded ? "loaded" : "not loaded";
    return {"guard", {}, {}, state, -1.0, {}, {_ad->Status()}};
}

template class GuardedAd<IBannerAd>;
template class GuardedAd<IFullScreenAd>;

} // namespace Quill::Internal
