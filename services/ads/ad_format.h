#pragma once
#include <cstdint>

namespace Quill {

/// Ad formats. The numbers appear in wire messages and tables; `Null` is any unknown format.
enum class AdFormat : std::int32_t {
    Banner = 0,
    Rectangle = 1,
    AppOpen = 2,
    Interstitial = 3,
    RewardedInterstitial = 4,
    Rewarded = 5,
    Null = 6,
};

} // namespace Quill
