/*
 * Builds the network configs from the document, initialises them in list order and routes each ad
 * request to the config of its network. Initialize awaits one network before starting the next, so
 * a slow one delays those behind it.
 */
#include "services/ads/network_config_manager.h"

#include <string>

#include "services/ads/ads_config_json.h"
#include "services/ads/network_config.h"
#include "services/ads/null_ad.h"

namespace Quill::Internal {

std::shared_ptr<NetworkConfigManager> NetworkConfigManager::Parse(const nlohmann::json& node) {
    std::vector<std::shared_ptr<INetworkConfig>> networks;
    if (const nlohmann::json* list = AdsConfigJson::OptionalArray(node, "networks", "document")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            // The label gives the position for error texts: the second entry is "networks[1]".
            networks.push_back(NetworkConfig::Parse((*list)[i], "networks[" + std::to_string(i) + "]"));
        }
    }
    return std::make_shared<NetworkConfigManager>(std::move(networks));
}

Task<void> NetworkConfigManager::Initialize() {
    // A copy: the configs stay alive for the whole run whatever happens to this manager.
    const auto networks = _networks;
    for (const auto& network : networks) {
        co_await network->Initialize();
    }
}

std::shared_ptr<IAd> NetworkConfigManager::CreateAd(AdNetwork network, AdFormat format, const std::string& id) {
    for (const auto& config : _networks) {
        // The first match wins; a second entry for the same network is initialised but gets no ad
        // requests.
        if (config->Network() == network) {
            return config->CreateAd(format, id);
        }
    }
    return std::make_shared<NullAd>();
}

} // namespace Quill::Internal
