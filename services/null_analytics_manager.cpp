/*
 * Turns analytics events into log lines. Initialize runs its work once and waits for the log
 * manager or a time limit, while a shared flag, set when the log manager's task finishes, decides
 * whether LogEvent writes or drops.
 */
#include "services/null_analytics_manager.h"

#include <vector>

#include "services/task_extensions.h"

namespace Quill {

NullAnalyticsManager::NullAnalyticsManager(std::shared_ptr<ILogManager> logManager)
    : _logManager(std::move(logManager)) {}

Task<bool> NullAnalyticsManager::Initialize() {
    return _initializer.Get([this] { return InitializeImpl(); });
}

Task<bool> NullAnalyticsManager::InitializeImpl() {
    std::vector<Task<void>> first{Delay(1000), InitializeInner(_logManager->Initialize(), _initialized)};
    co_await WhenAny(std::move(first));
    // True even when the delay won; events are then still dropped until the flag turns.
    co_return true;
}

Task<void> NullAnalyticsManager::InitializeInner(Task<bool> logManagerReady, std::shared_ptr<bool> initialized) {
    // The yielded bool is ignored: finishing is what opens LogEvent, even with false.
    co_await logManagerReady;
    *initialized = true;
}

std::string NullAnalyticsManager::Format(const IAnalyticsEvent& analyticsEvent) {
    std::string text = "[" + analyticsEvent.EventName() + "]";
    for (const auto& [name, value] : analyticsEvent.Parameters()) {
        text += " [" + name + "=" + ToString(value) + "]";
    }
    return text;
}

void NullAnalyticsManager::LogEvent(const IAnalyticsEvent& analyticsEvent) {
    if (!*_initialized) {
        return;
    }
    _logManager->Log(Format(analyticsEvent), "LogEvent", __FILE__, __LINE__);
}

} // namespace Quill
