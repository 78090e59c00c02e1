/*
 * Binds the shared plugin configuration base to AdMob: it names the network, starts the plugin and
 * turns a format and id into the plugin's own create call.
 */
#pragma once
#include <memory>
#include <string>

#include "services/ads/i_ad_mob.h"
#include "services/ads/plugin_network_config.h"

namespace Quill::Internal {

/// AdMob: every format.
class AdMobConfig : public PluginNetworkConfig<IAdMob> {
public:
    AdMobConfig() : PluginNetworkConfig("AdMobConfig", DefaultTimeOut) {}
    AdNetwork Network() const override { return AdNetwork::AdMob; }

protected:
    Task<bool> InitializePlugin(IAdMob& plugin) override { return plugin.Initialize(); }
    std::shared_ptr<IBannerAd> CreateBannerAd(AdFormat format, const std::string& id) override {
        // Only Banner gives Normal; any other format, not just Rectangle, gives MediumRectangle.
        return _plugin->CreateBannerAd(id, format == AdFormat::Banner ? AdMobBannerAdSize::Normal
                                                                      : AdMobBannerAdSize::MediumRectangle);
    }
    std::shared_ptr<IFullScreenAd> CreateFullScreenAd(AdFormat format, const std::string& id) override;
};

} // namespace Quill::Internal
