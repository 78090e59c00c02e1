#pragma once
#include <string>

#include "services/i_analytics_event.h"

namespace Quill::Internal {

/// The analytics SDK as the game uses it: events with a name and typed parameters (text or 64-bit
/// integers), in order. Implemented by the platform binding (sdk/ on the desktop) and installed
/// through FirebaseBindings. Main thread.
class IFirebaseAnalyticsImpl {
public:
    virtual ~IFirebaseAnalyticsImpl() = default;
    /// Readies event recording once the dependencies are available; throws when events cannot be
    /// recorded at all (the desktop store cannot be written, for instance).
    virtual void Initialize() = 0;
    /// Logs one event; never throws (a failure to keep it is the SDK's own to report).
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

} // namespace Quill::Internal
