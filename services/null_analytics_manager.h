#pragma once
#include <memory>
#include <string>

#include "services/i_analytics_manager.h"
#include "services/i_log_manager.h"
#include "services/once_task.h"

namespace Quill {

/// Writes each event as one log line through the log manager; drops events until initialised.
class NullAnalyticsManager : public IAnalyticsManager {
public:
    explicit NullAnalyticsManager(std::shared_ptr<ILogManager> logManager);

    /// Yields true once the log manager is initialised or after 1 s, whichever comes first.
    /// Needs a running engine (the 1 s wait is on its clock).
    Task<bool> Initialize() override;
    void Destroy() override {}
    void LogEvent(const IAnalyticsEvent& analyticsEvent) override;

    /// The text LogEvent writes: "[name]" then " [key=value]" per parameter, in order.
    static std::string Format(const IAnalyticsEvent& analyticsEvent);

private:
    Task<bool> InitializeImpl();
    // Holds neither `this` nor the log manager: it may still wait after the 1 s wait won, and a log
    // manager that never finishes must still be freed with this manager.
    static Task<void> InitializeInner(Task<bool> logManagerReady, std::shared_ptr<bool> initialized);

    std::shared_ptr<ILogManager> _logManager;
    OnceTask<> _initializer;
    std::shared_ptr<bool> _initialized = std::make_shared<bool>(false);
};

} // namespace Quill
