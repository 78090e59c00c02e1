#pragma once
#include <string_view>

#include "services/i_plugin.h"

namespace Quill {

/// The Unity Ads network plugin.
class IUnityAds : public IPlugin {
public:
    static constexpr std::string_view PluginName = "UnityAds";
};

} // namespace Quill
