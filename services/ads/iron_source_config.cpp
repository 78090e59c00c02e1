/*
 * Supplies the steps specific to IronSource: creating the plugin, initialising it with the
 * application key and choosing a banner size. The plugin must exist before a banner is requested.
 */
#include "services/ads/iron_source_config.h"

#include "services/plugin_manager.h"

namespace Quill::Internal {

Task<bool> IronSourceConfig::StartPlugin() {
    _plugin = PluginManager::CreatePlugin<IIronSource>();
    return _plugin->Initialize(_appId);
}

std::shared_ptr<IBannerAd> IronSourceConfig::CreateBannerAd(AdFormat format, const std::string& id) {
    return _plugin->CreateBannerAd(id, format == AdFormat::Banner ? IronSourceBannerAdSize::Banner
                                                                  : IronSourceBannerAdSize::Rectangle);
}

} // namespace Quill::Internal
