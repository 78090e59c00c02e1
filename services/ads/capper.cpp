/*
 * Cap raises a flag and starts a detached delay that lowers it again; the lock is a separate flag
 * that the timer leaves alone.
 */
#include "services/ads/capper.h"

#include <algorithm>

#include "runtime/core/time.h"
#include "services/ads/ads_time.h"
#include "services/task_extensions.h"

namespace Quill::Internal {

void Capper::Cap() {
    const double releaseAt = Runtime::Time::unscaledTimeAsDouble() + AdsTime::ToMilliseconds(_interval) / 1000.0;
    // With a 30 s interval, Cap at 0 and again at 10 keeps 30, not 40, since the first timer
    // lowers the flag.
    _releaseAt = _capped ? std::min(_releaseAt, releaseAt) : releaseAt;
    _capped = true;
    // Held weakly: a capper that is gone has nothing left to free.
    TaskExtensions::Forget(Release(shared_from_this(), AdsTime::ToMilliseconds(_interval)));
}

Task<void> Capper::Release(std::weak_ptr<Capper> capper, int milliseconds) {
    co_await Delay(milliseconds);
    if (const auto self = capper.lock()) {
        self->_capped = false;
    }
}

double Capper::SecondsLeft() const {
    return _capped ? std::max(0.0, _releaseAt - Runtime::Time::unscaledTimeAsDouble()) : -1.0;
}

} // namespace Quill::Internal
