/*
 * Maps full-screen formats to the plugin's create calls.
 */
#include "services/ads/ad_mob_config.h"

namespace Quill::Internal {

std::shared_ptr<IFullScreenAd> AdMobConfig::CreateFullScreenAd(AdFormat format, const std::string& id) {
    switch (format) {
    case AdFormat::AppOpen:
        return _plugin->CreateAppOpenAd(id);
    case AdFormat::Interstitial:
        return _plugin->CreateInterstitialAd(id);
    case AdFormat::RewardedInterstitial:
        return _plugin->CreateRewardedInterstitialAd(id);
    // Takes Rewarded and every value not named above, so a new full-screen format needs its own
    // case.
    default:
        return _plugin->CreateRewardedAd(id);
    }
}

} // namespace Quill::Internal
