#pragma once
#include <memory>

#include "services/ads/i_network_config_manager.h"

namespace Quill::Internal {

/// The ad source of a format: one network ad or a waterfall. `T` is IBannerAd or IFullScreenAd.
template <class T>
class IAdInstanceConfig {
public:
    virtual ~IAdInstanceConfig() = default;
    /// A new ad; empty when a single instance's network gives no ad of the kind. A waterfall with
    /// a missing item throws (a configuration error).
    virtual std::shared_ptr<T> CreateAd(INetworkConfigManager& manager) = 0;
};

} // namespace Quill::Internal
