#pragma once
#include <memory>
#include <string>

#include "services/ads/ad_format.h"
#include "services/ads/ad_network.h"
#include "services/ads/i_ad.h"
#include "services/task.h"

namespace Quill::Internal {

/// The networks of the ads configuration.
class INetworkConfigManager {
public:
    virtual ~INetworkConfigManager() = default;
    /// Initialises every network in document order, each after the one before.
    virtual Task<void> Initialize() = 0;
    /// The ad of the first network config of `network`; a plain NullAd when none is listed.
    virtual std::shared_ptr<IAd> CreateAd(AdNetwork network, AdFormat format, const std::string& id) = 0;
};

} // namespace Quill::Internal
