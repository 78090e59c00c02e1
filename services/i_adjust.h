#pragma once
#include <string_view>

#include "services/adjust_config.h"
#include "services/i_plugin.h"

namespace Quill {

/// The attribution plugin.
class IAdjust : public IPlugin {
public:
    static constexpr std::string_view PluginName = "Adjust";
    /// Bridge tag of the start message.
    static constexpr std::string_view InitializeTag = "AdjustBridgeInitialize";

    /// Starts the attribution SDK on the native side with `config`; the answer is not used.
    virtual void Initialize(const AdjustConfig& config) = 0;
};

} // namespace Quill
