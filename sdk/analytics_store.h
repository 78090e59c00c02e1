#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "services/i_analytics_event.h"

namespace Runtime {
class Preferences;
} // namespace Runtime

namespace Karvo::Sdk {

/// The desktop's local analytics store: every logged event, in order, with its typed parameters
/// and a timestamp, in two tables of the game's preferences database ("analytics_events" and
/// "analytics_parameters"). Sharing that database lets a record save and an event commit in one
/// transaction (Runtime::Preferences::WriteTogether). Main thread only.
class AnalyticsStore {
public:
    struct Event {
        std::int64_t id = 0;
        /// Milliseconds since the Unix epoch (UTC) when it was logged.
        std::int64_t timeMs = 0;
        std::string name;
        Quill::AnalyticsParameters parameters;
    };

    /// Keeps `preferences`, which must outlive the store.
    explicit AnalyticsStore(Runtime::Preferences& preferences);

    /// Creates the tables when absent and checks that rows can be written; throws Runtime::Error
    /// saying why when they cannot.
    void Open();
    /// Appends one event in one transaction (or as part of the enclosing WriteTogether). False,
    /// with one error line for the first failure of the run, when it was not kept.
    bool Append(const std::string& name, const Quill::AnalyticsParameters& parameters, std::int64_t timeMs);
    /// The last `count` events (every event for a negative count), oldest first. Empty when
    /// nothing was ever recorded, and (logged) when the tables cannot be read.
    std::vector<Event> Last(int count) const;

private:
    Runtime::Preferences& _preferences;
    bool _failureLogged = false;
};

} // namespace Karvo::Sdk
