#pragma once
#include <cstdint>
#include <string>

namespace Quill {

/// What a network reports after a load attempt.
struct AdLoadResult {
    /// The network's name in the ads configuration ("ad_mob"...).
    std::string Network;
    bool Result = false;
    std::int32_t ErrorCode = 0;
    std::string ErrorMessage;
};

} // namespace Quill
