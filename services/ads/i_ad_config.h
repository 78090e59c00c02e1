#pragma once
#include <memory>

#include "services/ads/ad_format.h"
#include "services/ads/i_ad.h"
#include "services/ads/i_network_config_manager.h"

namespace Quill::Internal {

/// One ad format of the ads configuration.
class IAdConfig {
public:
    virtual ~IAdConfig() = default;
    virtual AdFormat Format() const = 0;
    /// The format's new composed ad. Throws when its instance gives no ad (a configuration error).
    virtual std::shared_ptr<IAd> CreateAd(INetworkConfigManager& manager) = 0;
};

} // namespace Quill::Internal
