#pragma once
#include <memory>
#include <string>

#include "services/ads/i_iron_source.h"
#include "services/ads/network_config.h"

namespace Quill::Internal {

/// IronSource: banners, rectangles, interstitials and rewarded videos; initialised with the
/// application key.
class IronSourceConfig : public NetworkConfig {
public:
    explicit IronSourceConfig(std::string appId)
        : NetworkConfig("IronSourceConfig", DefaultTimeOut), _appId(std::move(appId)) {}
    AdNetwork Network() const override { return AdNetwork::IronSource; }

protected:
    Task<bool> StartPlugin() override;
    std::shared_ptr<IBannerAd> CreateBannerAd(AdFormat format, const std::string& id) override;
    std::shared_ptr<IFullScreenAd> CreateFullScreenAd(AdFormat format, const std::string& id) override {
        return InterstitialOrRewarded(*_plugin, format, id);
    }

private:
    std::shared_ptr<IIronSource> _plugin;
    std::string _appId;
};

} // namespace Quill::Internal
