#pragma once
#include <string_view>

#include "services/ads/ad_format.h"
#include "services/ads/ad_network.h"

namespace Quill::Internal {

/// The names the ads configuration gives formats and networks.
class AdsConfigUtils {
public:
    /// Exact, case-sensitive; any other text (an absent one is empty) is `Null`.
    static AdFormat ParseFormat(std::string_view text);
    static AdNetwork ParseNetwork(std::string_view text);
    /// The document's name of `format` ("null" for `Null` and unknown values), for log lines.
    static std::string_view FormatName(AdFormat format);
};

} // namespace Quill::Internal
