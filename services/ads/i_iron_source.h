#pragma once
#include <string_view>

#include "services/i_plugin.h"

namespace Quill {

/// The IronSource network plugin.
class IIronSource : public IPlugin {
public:
    static constexpr std::string_view PluginName = "IronSource";
};

} // namespace Quill
