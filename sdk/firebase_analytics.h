#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "sdk/analytics_store.h"
#include "services/firebase/i_firebase_analytics_impl.h"

namespace Karvo::Sdk {

/// Desktop stand-in for the analytics SDK: every logged event goes to the local analytics store
/// with its typed parameters and the time it was logged. Main thread.
class FirebaseAnalytics : public Quill::Internal::IFirebaseAnalyticsImpl {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// Keeps `store`, which must outlive this object. `clock` stamps the events (the system clock
    /// when empty).
    explicit FirebaseAnalytics(AnalyticsStore& store, Clock clock = {});

    /// Opens the store; throws when events could not be kept.
    void Initialize() override;
    void LogEvent(const std::string& name, const Quill::AnalyticsParameters& parameters) override;

private:
    AnalyticsStore& _store;
    Clock _clock;
};

} // namespace Karvo::Sdk
