#pragma once
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/ads/i_ad_config.h"
#include "services/ads/i_ad_config_manager.h"
#include "services/ads/i_network_config_manager.h"

namespace Quill::Internal {

class AdConfigManager : public IAdConfigManager {
public:
    AdConfigManager(std::shared_ptr<INetworkConfigManager> manager, std::vector<std::shared_ptr<IAdConfig>> ads)
        : _manager(std::move(manager)), _ads(std::move(ads)) {}

    /// The "ads" list of the document's top object (absent = none).
    static std::shared_ptr<AdConfigManager> Parse(const nlohmann::json& node,
                                                  std::shared_ptr<INetworkConfigManager> manager);

    /// The first config of `format` builds the ad. One that cannot be built is logged and that
    /// format alone goes without ads.
    std::shared_ptr<IAd> CreateAd(AdFormat format) override;

private:
    std::shared_ptr<INetworkConfigManager> _manager;
    std::vector<std::shared_ptr<IAdConfig>> _ads;
};

} // namespace Quill::Internal
