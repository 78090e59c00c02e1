#pragma once
#include <memory>

#include "services/i_adjust.h"
#include "services/i_message_bridge.h"
#include "services/logger.h"
#include "services/plugin_manager.h"

namespace Quill {

/// The attribution plugin over the message bridge. Main thread only.
class Adjust : public IAdjust {
public:
    /// Writes "Adjust: constructor" to `logger`. Attribution runs for the whole process, so the
    /// destroyer is never needed.
    Adjust(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger, PluginManager::Destroyer destroyer);

    /// Sends "AdjustBridgeInitialize" with config.ToJson().
    void Initialize(const AdjustConfig& config) override;

private:
    std::shared_ptr<IMessageBridge> _bridge;
};

} // namespace Quill
