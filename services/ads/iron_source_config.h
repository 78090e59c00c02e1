/*
 * Adapts the IronSource plugin to the common network configuration. The base class is given a log
 * name and a time-out, while the overrides here supply the key and the banner size.
 */
#pragma once
#include <memory>
#include <string>

#include "services/ads/i_iron_source.h"
#include "services/ads/plugin_network_config.h"

namespace Quill::Internal {

/// IronSource: banners, rectangles, interstitials and rewarded videos; initialised with the
/// application key.
class IronSourceConfig : public PluginNetworkConfig<IIronSource> {
public:
    explicit IronSourceConfig(std::string appId)
        : PluginNetworkConfig("IronSourceConfig", DefaultTimeOut), _appId(std::move(appId)) {}
    AdNetwork Network() const override { return AdNetwork::IronSource; }

protected:
    Task<bool> InitializePlugin(IIronSource& plugin) override { return plugin.Initialize(_appId); }
    // AdFormat::Banner maps to the Banner size and any other format to Rectangle; Large is not
    // used. Needs `_plugin` to be set.
    std::shared_ptr<IBannerAd> CreateBannerAd(AdFormat format, const std::string& id) override {
        return _plugin->CreateBannerAd(id, format == AdFormat::Banner ? IronSourceBannerAdSize::Banner
                                                                      : IronSourceBannerAdSize::Rectangle);
    }

private:
    // Kept because the key is needed at initialisation, after construction.
    std::string _appId;
};

} // namespace Quill::Internal
