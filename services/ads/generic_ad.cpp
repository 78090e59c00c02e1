/*
 * Puts a load policy around an inner ad. An attempt first passes the load capper and then reaches
 * the inner ad; a false result goes to the retrier, whose later attempts take the same capped
 * path. The load coroutines hold a shared pointer to this ad, so it outlives their waits.
 */
#include "services/ads/generic_ad.h"

#include "runtime/core/errors.h"
#include "services/ads/ad_call.h"
#include "services/ads/i_banner_ad.h"
#include "services/ads/i_full_screen_ad.h"
#include "services/task_extensions.h"

namespace Quill::Internal {

template <class TAd>
GenericAd<TAd>::GenericAd(std::shared_ptr<TAd> ad, std::shared_ptr<ICapper> loadCapper,
                          std::shared_ptr<IRetrier> loadRetrier)
    : _ad(std::move(ad)), _loadCapper(std::move(loadCapper)), _loadRetrier(std::move(loadRetrier)) {
    if (!_ad || !_loadCapper || !_loadRetrier) {
        throw Runtime::Error("GenericAd: constructor: the inner ad, its load capper and its retrier must exist");
    }
    _handle.Bind<AdObserver>(*_ad).AddObserver(this->Forwarder());
}

template <class TAd>
GenericAd<TAd>::~GenericAd() {
    // Unhooks the forwarder added in the constructor, as the inner ad may outlive this one.
    _handle.Clear();
}

template <class TAd>
Task<bool> GenericAd<TAd>::Load() {
    const auto self = this->shared_from_this();
    const bool loaded = co_await LoadInternal();
    if (loaded) {
        _loadRetrier->Stop();
    } else {
        // The retrier holds this ad weakly: it stops trying once the ad is gone.
        std::weak_ptr<ObservedAd<TAd>> weak = self;
        // A refusal by the capper also counts as a failed load and ends up here.
        TaskExtensions::Forget(_loadRetrier->Process([weak]() -> Task<bool> {
            const auto ad = std::static_pointer_cast<GenericAd>(weak.lock());
            return ad ? ad->LoadInternal() : FromResult(false);
        }));
    }
    co_return loaded;
}

template <class TAd>
Task<bool> GenericAd<TAd>::LoadInternal() {
    const auto self = this->shared_from_this();
    if (_loadCapper->IsCapped()) {
        co_return false;
    }
    // Capped before the wait, so a second call during a running load is refused too.
    _loadCapper->Cap();
    co_return co_await AdCall::Load(_ad, "GenericAd");
}

template <class TAd>
AdStatus GenericAd<TAd>::Status() {
    AdStatus status{"policy", {}, {}, _ad->IsLoaded() ? "loaded" : "not loaded", -1.0, {}, {_ad->Status()}};
    // A loaded ad keeps its state whatever the timers say, and a pending retry wins over the cap:
    // 5.0 seconds to a retry while capped gives "waiting for retry" with 5.0 left.
    if (const double retry = _loadRetrier->SecondsUntilRetry(); retry >= 0.0 && status.state != "loaded") {
        status.state = "waiting for retry";
        status.secondsLeft = retry;
    } else if (_loadCapper->IsCapped() && status.state != "loaded") {
        status.state = "load capped";
        status.secondsLeft = _loadCapper->SecondsLeft();
    }
    return status;
}

// The template bodies live in this source file, so another TAd would need its own line here.
template class GenericAd<IBannerAd>;
template class GenericAd<IFullScreenAd>;

} // namespace Quill::Internal
