#pragma once
#include <memory>
#include <string>

#include "services/ads/ad_format.h"
#include "services/ads/ad_network.h"
#include "services/ads/i_ad.h"
#include "services/task.h"

namespace Quill::Internal {

/// One network of the ads configuration.
class INetworkConfig {
public:
    virtual ~INetworkConfig() = default;
    /// Creates and initialises the network's plugin; never fails (failures are logged).
    virtual Task<void> Initialize() = 0;
    virtual AdNetwork Network() const = 0;
    /// The network's ad for `format` and `id`: a banner for the banner formats, a full-screen ad
    /// for the others, a plain NullAd for `Null`; empty when the network refused to create it.
    virtual std::shared_ptr<IAd> CreateAd(AdFormat format, const std::string& id) = 0;
};

} // namespace Quill::Internal
