/*
 * Calls a processor after growing waits until it returns true or a stop is seen. Process starts
 * one Run at a time, and the first call comes after the base delay, not at once. Stop only sets a
 * flag, which Run reads when its current wait ends.
 */
#include "services/ads/retrier.h"

#include <algorithm>

#include "runtime/core/time.h"
#include "services/ads/ads_time.h"
#include "services/task_extensions.h"

namespace Quill::Internal {

Retrier::Retrier(float baseDelay, float multiplier, float limit)
    : _baseDelay(baseDelay), _multiplier(multiplier), _limit(limit) {}

Task<void> Retrier::Process(Processor processor) {
    // While a run is under way, a further call completes at once and its processor is not used.
    if (_processing) {
        return CompletedTask();
    }
    _processing = true;
    return Run(shared_from_this(), std::move(processor), AtLeastMinimum(_baseDelay));
}

void Retrier::Stop() {
    // Without a run the request is ignored; kept, it would end the next run after its first wait.
    if (_processing) {
        _stopRequested = true;
    }
}

Task<void> Retrier::Run(std::weak_ptr<Retrier> retrier, Processor processor, float delay) {
    while (true) {
        // This strong pointer is released before the wait begins, so the wait does not keep the
        // retrier alive.
        if (const auto waiting = retrier.lock()) {
            waiting->_retryAt = Runtime::Time::unscaledTimeAsDouble() + AdsTime::ToMilliseconds(delay) / 1000.0;
        }
        co_await Delay(AdsTime::ToMilliseconds(delay));
        // Held weakly between attempts: the retries of an ad that is gone stop here.
        const auto self = retrier.lock();
        if (!self) {
            co_return;
        }
        self->_retryAt = -1.0;
        if (self->_stopRequested) {
            self->_processing = false;
            self->_stopRequested = false;
            co_return;
        }
        if (co_await processor()) {
            self->_processing = false;
            co_return;
        }
        delay = self->Next(delay);
    }
}

double Retrier::SecondsUntilRetry() const {
    return _retryAt < 0.0 ? -1.0 : std::max(0.0, _retryAt - Runtime::Time::unscaledTimeAsDouble());
}

// With base delay 2, multiplier 3 and limit 10 the waits are 2, 6, 10, 10 seconds.
float Retrier::Next(float delay) const { return AtLeastMinimum(std::min(delay * _multiplier, _limit)); }

float Retrier::AtLeastMinimum(float delay) {
    // `!(x >= min)` also catches NaN.
    return !(delay >= MinimumDelay) ? MinimumDelay : delay;
}

} // namespace Quill::Internal
