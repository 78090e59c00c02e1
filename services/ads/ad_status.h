#pragma once
#include <string>
#include <vector>

namespace Quill {

/// What an ad is doing, for anyone who asks (a status line, a debugger): one entry per layer of
/// its stack, outermost first, each with the layers it wraps.
struct AdStatus {
    /// The layer: "slot", "analytics", "policy", "waterfall", "guard", "network", "none", "ad".
    std::string layer;
    /// A network ad's network ("ad_mob") and unit id, masked; empty for the layers around it.
    std::string network;
    std::string id;
    /// "loaded", "not loaded", "loading", "showing", "capped", "load capped", "waiting for retry",
    /// "idle", "not set".
    std::string state;
    /// Seconds left of what `state` waits for (a cap, a retry); negative when nothing counts down.
    double secondsLeft = -1.0;
    /// The last show's result where the layer keeps one ("completed", "failed"…; empty before).
    std::string lastResult;
    std::vector<AdStatus> inner;
};

} // namespace Quill
