/*
 * Hands the attribution start-up settings, as JSON, to the message bridge received at
 * construction.
 */
#include "services/adjust.h"

#include <utility>

namespace Quill {

Adjust::Adjust(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
               PluginManager::Destroyer /*destroyer*/)
    : _bridge(std::move(bridge)) {
    // The logger is used here and not kept.
    logger->Debug("Adjust: constructor");
}

void Adjust::Initialize(const AdjustConfig& config) { _bridge->Call(InitializeTag, config.ToJson()); }

} // namespace Quill
