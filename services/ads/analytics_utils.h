#pragma once
#include <string>
#include <string_view>

#include "services/ads/ad_format.h"
#include "services/ads/ad_result.h"

namespace Quill::Internal {

/// Names the library's analytics events give their values.
class AnalyticsUtils {
public:
    /// "quill_" + `name`.
    static std::string MakeLibraryEvent(std::string_view name);
    /// The full-screen formats by name; every other value (banners included) is "null".
    static std::string_view ParseAdFormat(AdFormat format);
    /// "failed", "canceled"...; an unknown value is "null".
    static std::string_view ParseAdResult(AdResult result);
};

} // namespace Quill::Internal
