#pragma once
#include <cstdint>

namespace Quill {

/// Ad networks. The numbers appear in wire messages and tables; `Null` is any unknown network.
enum class AdNetwork : std::int32_t {
    AdMob = 0,
    FacebookAds = 1,
    IronSource = 2,
    UnityAds = 3,
    Null = 4,
};

} // namespace Quill
