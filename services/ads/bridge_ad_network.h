#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "services/ads/default_full_screen_ad.h"
#include "services/ads/i_banner_ad.h"
#include "services/i_message_bridge.h"
#include "services/logger.h"
#include "services/task.h"

namespace Quill::Internal {

/// What the networks that create one ad object per id share: initialising over the bridge, the
/// banner size and create calls, and one cache of created ads keyed by kind (tag prefix) and id,
/// so an interstitial and a rewarded ad with the same id stay two ads. Main thread only.
class BridgeAdNetwork {
public:
    /// `name` starts log lines ("AdMob"); `bridgePrefix` starts network tags ("AdMobBridge");
    /// `network` is the configuration's name ("ad_mob").
    BridgeAdNetwork(std::string name, std::string bridgePrefix, std::string network,
                    std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger);

    /// "<bridgePrefix>Initialize" asynchronously; true when the answer is "true".
    Task<bool> Initialize(std::string message);
    /// Empty when the native side refuses the banner or reports no readable size.
    std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adPrefix, const std::string& adId,
                                              int sizeNumber, std::string_view sizeName);
    /// `createTag` empty sends no create call. Empty when the native side refuses the ad.
    std::shared_ptr<IFullScreenAd> CreateFullScreenAd(const std::string& adPrefix, const std::string& createTag,
                                                      DefaultFullScreenAd::ResultParser parser,
                                                      const std::string& adId);
    /// Forgets the ad once the native side has destroyed it.
    bool DestroyAd(const std::string& adPrefix, const std::string& adId);
    const std::string& network() const { return _network; }

private:
    std::string _name;
    std::string _bridgePrefix;
    std::string _network;
    std::shared_ptr<IMessageBridge> _bridge;
    std::shared_ptr<ILogger> _logger;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<IAd>> _ads;
};

} // namespace Quill::Internal
