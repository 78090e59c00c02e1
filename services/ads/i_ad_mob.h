#pragma once
#include <string_view>

#include "services/i_plugin.h"

namespace Quill {

/// The AdMob network plugin.
class IAdMob : public IPlugin {
public:
    static constexpr std::string_view PluginName = "AdMob";
};

} // namespace Quill
