#pragma once
#include <memory>
#include <string>

#include "services/ads/banner_geometry.h"
#include "services/ads/bridge_ad_loader.h"
#include "services/ads/i_banner_ad.h"
#include "services/ads/message_helper.h"
#include "services/i_message_bridge.h"
#include "services/logger.h"
#include "services/observer_manager.h"

namespace Quill::Internal {

/// A network's banner driven by per-ad bridge tags. It sends its top-left corner (view origin at
/// the top left) whenever its anchor, position or size changes. Main thread only.
class DefaultBannerAd : public IBannerAd, public std::enable_shared_from_this<DefaultBannerAd> {
public:
    /// `size` is the network's banner size in pixels. Throws when a callback tag is taken.
    static std::shared_ptr<DefaultBannerAd> Create(std::string prefix, std::shared_ptr<IMessageBridge> bridge,
                                                   std::shared_ptr<ILogger> logger, std::string network,
                                                   std::string adId, AdVector size);

    bool IsLoaded() override;
    Task<bool> Load() override;
    void SetIsVisible(bool value) override;
    void SetAnchor(AdVector value) override;
    void SetPosition(AdVector value) override;
    void SetSize(AdVector value) override;
    std::int32_t AddObserver(AdObserver observer) override { return _observers.AddObserver(std::move(observer)); }
    bool RemoveObserver(std::int32_t id) override { return _observers.RemoveObserver(id); }

private:
    DefaultBannerAd(std::string prefix, std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
                    std::string network, std::string adId, AdVector size);
    void RegisterHandlers();
    void SendPosition();

    std::string _prefix;
    std::shared_ptr<IMessageBridge> _bridge;
    std::shared_ptr<ILogger> _logger;
    std::string _adId;
    MessageHelper _messageHelper;
    ObserverManager<AdObserver> _observers;
    BridgeAdLoader _loader;
    BannerGeometry _geometry;
};

} // namespace Quill::Internal
