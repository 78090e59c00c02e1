/*
 * Stamps each event with the given clock, or the system clock without one, in milliseconds since
 * 1970, and appends it to the store that Initialize opens.
 */
#include "sdk/firebase_analytics.h"

#include <utility>

namespace Karvo::Sdk {

FirebaseAnalytics::FirebaseAnalytics(AnalyticsStore& store, Clock clock) : _store(store), _clock(std::move(clock)) {}

void FirebaseAnalytics::Initialize() { _store.Open(); }

void FirebaseAnalytics::LogEvent(const std::string& name, const Quill::AnalyticsParameters& parameters) {
    const auto now = _clock ? _clock() : std::chrono::system_clock::now();
    _store.Append(name, parameters,
                  std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
}

} // namespace Karvo::Sdk
