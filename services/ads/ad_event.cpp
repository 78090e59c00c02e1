/*
 * Turns one show's format and result into an analytics event, naming it through MakeLibraryEvent
 * and sending both enum values as text.
 */
#include "services/ads/ad_event.h"

#include "services/ads/analytics_utils.h"

namespace Quill {

std::string AdEvent::EventName() const { return Internal::AnalyticsUtils::MakeLibraryEvent("ad"); }

AnalyticsParameters AdEvent::Parameters() const {
    return {{"format", std::string(Internal::AnalyticsUtils::ParseAdFormat(Format))},
            {"result", std::string(Internal::AnalyticsUtils::ParseAdResult(Result))}};
}

} // namespace Quill
