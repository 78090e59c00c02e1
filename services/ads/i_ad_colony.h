#pragma once
#include <string_view>

#include "services/i_plugin.h"

namespace Quill {

/// The AdColony network plugin (no operations).
class IAdColony : public IPlugin {
public:
    static constexpr std::string_view PluginName = "AdColony";
};

} // namespace Quill
