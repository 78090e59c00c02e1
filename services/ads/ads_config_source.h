#pragma once
#include <memory>
#include <string_view>

#include "services/ads/ads_config.h"
#include "services/i_remote_config_manager.h"

namespace Quill::Internal {

/// Where the ads configuration comes from: remote configuration under "ads_config", whose
/// default is the packaged document. A bad document never stops the game: it is logged once and
/// the packaged one is used; when that is unusable too, the game has no ads ("{}").
class AdsConfigSource {
public:
    static constexpr std::string_view RemoteConfigKey = "ads_config";
    static constexpr std::string_view PackagedDocument = "Configs/ads_config_android";

    /// The configuration of the active "ads_config" value.
    static std::shared_ptr<AdsConfig> Read(IRemoteConfigManager& remoteConfig);
    /// `text` parsed, with the fallbacks above.
    static std::shared_ptr<AdsConfig> Parse(std::string_view text);
};

} // namespace Quill::Internal
