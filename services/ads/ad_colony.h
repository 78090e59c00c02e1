/*
 * Keeps the bridge, logger and destroyer it is given and logs one line when constructed.
 */
#pragma once
#include "services/ads/i_ad_colony.h"
#include "services/plugin_manager.h"

namespace Quill::Internal {

/// The AdColony network: constructed only; no configuration uses it.
class AdColony : public IAdColony {
public:
    AdColony(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger, PluginManager::Destroyer destroyer)
        : _bridge(std::move(bridge)), _logger(std::move(logger)), _destroyer(std::move(destroyer)) {
        // Uses the member because the parameter `logger` was moved from above and is now null.
        _logger->Debug("AdColony: constructor");
    }

private:
    std::shared_ptr<IMessageBridge> _bridge;
    std::shared_ptr<ILogger> _logger;
    PluginManager::Destroyer _destroyer;
};

} // namespace Quill::Internal
