#pragma once
#include <cstdint>

namespace Quill {

/// Outcome of a full-screen show.
enum class AdResult : std::int32_t {
    /// The show did not happen or the network reported a failure.
    Failed = 0,
    /// Shown but closed before the reward was earned.
    Canceled = 1,
    /// Shown to the end / reward earned.
    Completed = 2,
    /// No ad object has been set up for the format.
    NotInitialized = 3,
    /// Reserved; nothing produces it.
    NotConfigured = 4,
    /// Refused because a capper is capped.
    Capped = 5,
    /// Refused because the connectivity test failed.
    NoInternet = 6,
    /// Refused because nothing is loaded.
    NotLoaded = 7,
};

} // namespace Quill
