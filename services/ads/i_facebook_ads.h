#pragma once
#include <string_view>

#include "services/i_plugin.h"

namespace Quill {

/// The Facebook Audience Network plugin.
class IFacebookAds : public IPlugin {
public:
    static constexpr std::string_view PluginName = "FacebookAds";
};

} // namespace Quill
