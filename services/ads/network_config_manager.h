/*
 * Owns the network configs and offers two steps over them: Initialize brings them up one after
 * another, and CreateAd picks one by network and lets it make the ad.
 */
#pragma once
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/ads/i_network_config.h"
#include "services/ads/i_network_config_manager.h"

namespace Quill::Internal {

class NetworkConfigManager : public INetworkConfigManager {
public:
    explicit NetworkConfigManager(std::vector<std::shared_ptr<INetworkConfig>> networks)
        : _networks(std::move(networks)) {}

    /// The "networks" list of the document's top object (absent = none).
    static std::shared_ptr<NetworkConfigManager> Parse(const nlohmann::json& node);

    Task<void> Initialize() override;
    std::shared_ptr<IAd> CreateAd(AdNetwork network, AdFormat format, const std::string& id) override;

private:
    // In document order when made by Parse; both initialisation and lookup follow it.
    std::vector<std::shared_ptr<INetworkConfig>> _networks;
};

} // namespace Quill::Internal
