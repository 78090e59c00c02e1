#pragma once
#include <memory>
#include <string>

#include "services/ads/i_ad_mob.h"
#include "services/ads/network_config.h"

namespace Quill::Internal {

/// AdMob: every format.
class AdMobConfig : public NetworkConfig {
public:
    AdMobConfig() : NetworkConfig("AdMobConfig", DefaultTimeOut) {}
    AdNetwork Network() const override { return AdNetwork::AdMob; }

protected:
    Task<bool> StartPlugin() override;
    std::shared_ptr<IBannerAd> CreateBannerAd(AdFormat format, const std::string& id) override;
    std::shared_ptr<IFullScreenAd> CreateFullScreenAd(AdFormat format, const std::string& id) override;

private:
    std::shared_ptr<IAdMob> _plugin;
};

} // namespace Quill::Internal
