#pragma once
#include <string_view>

#include "services/i_analytics_event.h"
#include "services/i_service.h"

namespace Quill {

/// Where the library reports its own events (names prefixed "quill_").
class IAnalyticsManager : public IService {
public:
    static constexpr std::string_view ServiceName = "QuillIAnalyticsManager";
    std::string_view serviceName() const override { return ServiceName; }
    /// Main thread. Events reported before initialisation has finished may be dropped.
    virtual void LogEvent(const IAnalyticsEvent& analyticsEvent) = 0;
};

} // namespace Quill
