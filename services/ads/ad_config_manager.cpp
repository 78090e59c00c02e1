/*
 * Reads the document's "ads" list into configs, kept in document order, and later builds an ad on
 * request from the first config of the wanted format.
 */
#include "services/ads/ad_config_manager.h"

#include <exception>
#include <string>

#include "runtime/core/log.h"
#include "services/ads/ad_config.h"
#include "services/ads/ads_config_json.h"
#include "services/ads/ads_config_utils.h"
#include "services/ads/null_ad.h"

namespace Quill::Internal {

std::shared_ptr<AdConfigManager> AdConfigManager::Parse(const nlohmann::json& node,
                                                        std::shared_ptr<INetworkConfigManager> manager) {
    std::vector<std::shared_ptr<IAdConfig>> ads;
    if (const nlohmann::json* list = AdsConfigJson::OptionalArray(node, "ads", "document")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            // The label carries the zero-based index, so the third entry is "ads[2]".
            ads.push_back(AdConfig::Parse((*list)[i], "ads[" + std::to_string(i) + "]"));
        }
    }
    return std::make_shared<AdConfigManager>(std::move(manager), std::move(ads));
}

std::shared_ptr<IAd> AdConfigManager::CreateAd(AdFormat format) {
    for (const auto& config : _ads) {
        if (config->Format() != format) {
            continue;
        }
        try {
            return config->CreateAd(*_manager);
        } catch (const std::exception& e) {
            Runtime::Log::Error("AdConfigManager: CreateAd: format = " + std::string(AdsConfigUtils::FormatName(format)) +
                                ": its ad cannot be built (" + e.what() + "); the format goes without ads");
            // Ends the search: a later config of the same format is not tried after a failed
            // build.
            break;
        }
    }
    // Reached when no config has the format or its ad could not be built, so callers get an object
    // instead of a null pointer.
    return std::make_shared<NullAd>();
}

} // namespace Quill::Internal
