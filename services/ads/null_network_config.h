#pragma once
#include <memory>
#include <string>

#include "services/ads/network_config.h"
#include "services/ads/null_banner_ad.h"
#include "services/ads/null_full_screen_ad.h"

namespace Quill::Internal {

/// A network of an unknown name: nothing to initialise; its ads are null ads of their format.
class NullNetworkConfig : public NetworkConfig {
public:
    NullNetworkConfig() : NetworkConfig("NullNetworkConfig", DefaultTimeOut) {}
    AdNetwork Network() const override { return AdNetwork::Null; }

protected:
    Task<bool> StartPlugin() override { return FromResult(true); }
    std::shared_ptr<IBannerAd> CreateBannerAd(AdFormat, const std::string&) override {
        return std::make_shared<NullBannerAd>();
    }
    std::shared_ptr<IFullScreenAd> CreateFullScreenAd(AdFormat, const std::string&) override {
        return std::make_shared<NullFullScreenAd>();
    }
};

} // namespace Quill::Internal
