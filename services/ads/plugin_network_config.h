#pragma once
#include <memory>
#include <string>

#include "services/ads/network_config.h"
#include "services/ads/null_full_screen_ad.h"
#include "services/plugin_manager.h"

namespace Quill::Internal {

/// A network reached through its plugin of interface `TPlugin`, which the plugin manager creates
/// when the network is initialised.
template <class TPlugin>
class PluginNetworkConfig : public NetworkConfig {
protected:
    using NetworkConfig::NetworkConfig;

    Task<bool> StartPlugin() final {
        _plugin = PluginManager::CreatePlugin<TPlugin>();
        return InitializePlugin(*_plugin);
    }
    /// Starts the plugin's initialisation with the network's settings.
    virtual Task<bool> InitializePlugin(TPlugin& plugin) = 0;

    /// Interstitials and rewarded videos; the network has no other full-screen kind.
    std::shared_ptr<IFullScreenAd> CreateFullScreenAd(AdFormat format, const std::string& id) override {
        switch (format) {
        case AdFormat::Interstitial:
            return _plugin->CreateInterstitialAd(id);
        case AdFormat::Rewarded:
            return _plugin->CreateRewardedAd(id);
        default:
            return std::make_shared<NullFullScreenAd>();
        }
    }

    std::shared_ptr<TPlugin> _plugin;
};

} // namespace Quill::Internal
