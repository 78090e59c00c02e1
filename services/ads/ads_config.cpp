/*
 * Builds the configuration tree from text or a parsed node, then passes Initialize to the network
 * side and CreateAd to the ad side.
 */
#include "services/ads/ads_config.h"

#include "services/ads/ad_config_manager.h"
#include "services/ads/ads_config_json.h"
#include "services/ads/network_config_manager.h"

namespace Quill::Internal {

std::shared_ptr<AdsConfig> AdsConfig::Parse(std::string_view text) { return FromNode(AdsConfigJson::Read(text)); }

std::shared_ptr<AdsConfig> AdsConfig::FromNode(const nlohmann::json& node) {
    AdsConfigJson::RequireObject(node, "document");
    std::shared_ptr<NetworkConfigManager> networks = NetworkConfigManager::Parse(node);
    // Networks are parsed first because the ads are given the same manager; it is passed as a copy
    // here and moved only on the next line.
    std::shared_ptr<AdConfigManager> ads = AdConfigManager::Parse(node, networks);
    return std::make_shared<AdsConfig>(std::move(networks), std::move(ads));
}

Task<void> AdsConfig::Initialize() { return _networkManager->Initialize(); }

std::shared_ptr<IAd> AdsConfig::CreateAd(AdFormat format) { return _adManager->CreateAd(format); }

} // namespace Quill::Internal
