/*
 * Text passes through unchanged; integers become decimal, so -42 gives "-42".
 */
#include "services/i_analytics_event.h"

namespace Quill {

std::string ToString(const AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return std::to_string(std::get<std::int64_t>(value));
}

} // namespace Quill
