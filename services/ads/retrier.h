#pragma once
#include <memory>

#include "services/ads/i_retrier.h"

namespace Quill::Internal {

/// Retries with growing waits: `baseDelay` seconds first, each next wait `multiplier` times the
/// last, at most `limit`. No wait is shorter than MinimumDelay (NaN, zero and negative delays
/// included), so a bad setting can never retry every frame. Owned through std::shared_ptr.
class Retrier : public IRetrier, public std::enable_shared_from_this<Retrier> {
public:
    static constexpr float MinimumDelay = 1.0F;

    Retrier(float baseDelay, float multiplier, float limit);

    Task<void> Process(Processor processor) override;
    void Stop() override;
    double SecondsUntilRetry() const override;

private:
    static Task<void> Run(std::weak_ptr<Retrier> retrier, Processor processor, float delay);
    /// The wait that follows one of `delay` seconds.
    float Next(float delay) const;
    static float AtLeastMinimum(float delay);

    float _baseDelay;
    float _multiplier;
    float _limit;
    bool _processing = false;
    bool _stopRequested = false;
    /// Unscaled time of the next attempt while a run waits; negative otherwise.
    double _retryAt = -1.0;
};

} // namespace Quill::Internal
