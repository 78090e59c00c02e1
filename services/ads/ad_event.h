#pragma once
#include <string>

#include "services/ads/ad_format.h"
#include "services/ads/ad_result.h"
#include "services/i_analytics_event.h"

namespace Quill {

/// The library's event for one full-screen show: "quill_ad" with "format" and "result".
class AdEvent : public IAnalyticsEvent {
public:
    AdEvent(AdFormat format, AdResult result) : Format(format), Result(result) {}

    std::string EventName() const override;
    AnalyticsParameters Parameters() const override;

    AdFormat Format;
    AdResult Result;
};

} // namespace Quill
