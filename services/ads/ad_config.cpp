/*
 * Picks the config class that matches an ad object's "format" text and builds it from the same
 * JSON node. `where` names the node's place in the document and is passed along with it.
 */
#include "services/ads/ad_config.h"

#include "services/ads/ads_config_json.h"
#include "services/ads/ads_config_utils.h"
#include "services/ads/banner_format_config.h"
#include "services/ads/full_screen_format_config.h"
#include "services/ads/null_ad_config.h"

namespace Quill::Internal {

std::shared_ptr<IAdConfig> AdConfig::Parse(const nlohmann::json& node, const std::string& where) {
    AdsConfigJson::RequireObject(node, where);
    switch (AdsConfigUtils::ParseFormat(AdsConfigJson::String(node, "format", where))) {
    case AdFormat::Banner:
        return std::make_shared<BannerConfig>(node, where, Depth);
    case AdFormat::Rectangle:
        return std::make_shared<RectangleConfig>(node, where, Depth);
    case AdFormat::AppOpen:
        return std::make_shared<AppOpenConfig>(node, where, Depth);
    case AdFormat::Interstitial:
        return std::make_shared<InterstitialConfig>(node, where, Depth);
    case AdFormat::RewardedInterstitial:
        return std::make_shared<RewardedInterstitialConfig>(node, where, Depth);
    case AdFormat::Rewarded:
        return std::make_shared<RewardedConfig>(node, where, Depth);
    // Leaves the switch for the NullAdConfig below, so this format also gets a config object. With
    // no default label, compilers can warn when a new format lacks a case.
    case AdFormat::Null:
        break;
    }
    return std::make_shared<NullAdConfig>();
}

} // namespace Quill::Internal
