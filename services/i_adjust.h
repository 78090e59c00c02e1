#pragma once
#include <string_view>

#include "services/i_plugin.h"

namespace Quill {

/// The attribution plugin.
class IAdjust : public IPlugin {
public:
    static constexpr std::string_view PluginName = "Adjust";
};

} // namespace Quill
