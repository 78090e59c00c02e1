#pragma once
#include <concepts>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/ads/ad_format.h"
#include "services/ads/i_ad.h"
#include "services/ads/i_ad_config_manager.h"
#include "services/ads/i_network_config_manager.h"
#include "services/task.h"

namespace Quill::Internal {

/// The ads configuration document as an object tree: which networks to initialise and, per
/// format, how its ad is composed. Immutable after parsing except for the networks' plugins.
class AdsConfig {
public:
    AdsConfig(std::shared_ptr<INetworkConfigManager> networkManager, std::shared_ptr<IAdConfigManager> adManager)
        : _networkManager(std::move(networkManager)), _adManager(std::move(adManager)) {}

    /// Parses the whole document eagerly. Throws (nlohmann's parse error, or Runtime::Error naming
    /// the place) when it is not usable; no partial configuration is returned.
    static std::shared_ptr<AdsConfig> Parse(std::string_view text);
    /// The same from an already-read JSON tree (a template, so that text never converts into a
    /// one-string tree).
    template <std::same_as<nlohmann::json> TJson>
    static std::shared_ptr<AdsConfig> Parse(const TJson& node) {
        return FromNode(node);
    }

    /// Initialises every network in order; completes when all have (or timed out). Never fails.
    Task<void> Initialize();
    /// A new composed ad for `format` (a plain NullAd when it has none). After Initialize.
    std::shared_ptr<IAd> CreateAd(AdFormat format);

private:
    static std::shared_ptr<AdsConfig> FromNode(const nlohmann::json& node);

    std::shared_ptr<INetworkConfigManager> _networkManager;
    std::shared_ptr<IAdConfigManager> _adManager;
};

} // namespace Quill::Internal
