#pragma once
#include <functional>
#include <memory>
#include <string>

#include "services/ads/ad_result.h"
#include "services/ads/bridge_ad_display.h"
#include "services/ads/bridge_ad_loader.h"
#include "services/ads/i_full_screen_ad.h"
#include "services/ads/message_helper.h"
#include "services/async_helper.h"
#include "services/i_message_bridge.h"
#include "services/logger.h"
#include "services/observer_manager.h"

namespace Quill::Internal {

/// A network's full-screen ad driven by per-ad bridge tags. Loads and shows end only by the
/// native side's callbacks or by a time-out on the unscaled clock, so the game never waits on a
/// native side that stays silent. Shows go through the process-wide displayer; only the ad whose
/// show is on screen may end it. Main thread only.
class DefaultFullScreenAd : public IFullScreenAd, public std::enable_shared_from_this<DefaultFullScreenAd> {
public:
    /// From the "_onClosed_" text to the show's result.
    using ResultParser = std::function<AdResult(const std::string& message)>;
    /// Registers the ad's callback tags; throws when one of them already has a handler.
    static std::shared_ptr<DefaultFullScreenAd> Create(std::string prefix, std::shared_ptr<IMessageBridge> bridge,
                                                       std::shared_ptr<ILogger> logger,
                                                       IAsyncHelper<AdResult>& displayer, ResultParser resultParser,
                                                       std::string network, std::string adId);

    bool IsLoaded() override;
    Task<bool> Load() override;
    Task<AdResult> Show() override;
    /// The network layer's state by its own loads and shows, never by asking the native side.
    AdStatus Status() override;
    std::int32_t AddObserver(AdObserver observer) override { return _observers.AddObserver(std::move(observer)); }
    bool RemoveObserver(std::int32_t id) override { return _observers.RemoveObserver(id); }

    /// The "_onClosed_" result of rewarded kinds: "true" completes, anything else cancels.
    static AdResult RewardedResult(const std::string& message);
    /// The "_onClosed_" result of interstitial kinds: always completed.
    static AdResult InterstitialResult(const std::string& message);

private:
    DefaultFullScreenAd(std::string prefix, std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
                        IAsyncHelper<AdResult>& displayer, ResultParser resultParser, std::string network,
                        std::string adId);
    void RegisterHandlers();
    void Log(std::string_view method, std::string_view extra = {});
    void OnFailedToShow(const std::string& message);
    void OnClosed(const std::string& message);

    std::string _prefix;
    std::shared_ptr<IMessageBridge> _bridge;
    std::shared_ptr<ILogger> _logger;
    ResultParser _resultParser;
    std::string _network;
    std::string _adId;
    MessageHelper _messageHelper;
    ObserverManager<AdObserver> _observers;
    BridgeAdLoader _loader;
    BridgeAdDisplay _display;
};

} // namespace Quill::Internal
