/*
 * Clamps before multiplying: 1.5 gives 1500, and 3000000 gives 2147483000, just under the 32-bit
 * limit of 2147483647.
 */
#include "services/ads/ads_time.h"

namespace Quill::Internal {

std::int32_t AdsTime::ToMilliseconds(double seconds) {
    // `!(x > 0)` also catches NaN.
    if (!(seconds > 0.0)) {
        return 0;
    }
    if (seconds > MaxSeconds) {
        seconds = MaxSeconds;
    }
    return static_cast<std::int32_t>(seconds * 1000.0);
}

} // namespace Quill::Internal
