#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "sdk/analytics_store.h"

namespace Karvo::App {

/// What `karvo --events` prints: the last events, then a funnel per campaign level (from
/// "track_play") and per ad format (from "track_ad").
class EventsReport {
public:
    /// The report over `events` (every recorded event, oldest first), listing the last `count`.
    static std::string Build(const std::vector<Sdk::AnalyticsStore::Event>& events, int count);
    /// Reads the store in `dataDir` and writes the report to `out`. Returns the exit code: 0, or 1
    /// when the store cannot be read.
    static int Print(const std::string& dataDir, int count, std::ostream& out);
};

} // namespace Karvo::App
