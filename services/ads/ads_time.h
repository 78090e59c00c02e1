#pragma once
#include <cstdint>

namespace Quill::Internal {

/// Seconds of the ads configuration as the milliseconds the clock waits.
class AdsTime {
public:
    /// The most whole seconds whose milliseconds still fit in 32 bits.
    static constexpr double MaxSeconds = 2147483.0;

    /// `seconds` in whole milliseconds, truncated. NaN and values <= 0 give 0; values past
    /// MaxSeconds give MaxSeconds, so the product never overflows.
    static std::int32_t ToMilliseconds(double seconds);
};

} // namespace Quill::Internal
