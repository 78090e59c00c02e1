#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ads/i_banner_ad.h"
#include "services/ads/i_full_screen_ad.h"
#include "services/ads/i_network_config.h"

namespace Quill::Internal {

/// What every network config shares: the initialisation with its time-out and failure handling,
/// and the choice between banner and full-screen creation.
class NetworkConfig : public INetworkConfig {
public:
    /// Seconds a network may take to initialise before the next one starts.
    static constexpr std::int32_t DefaultTimeOut = 30;

    /// The config of one network object of the document.
    static std::shared_ptr<INetworkConfig> Parse(const nlohmann::json& node, const std::string& where);

    /// Waits for the plugin's initialisation, at most the time-out. A network that does not
    /// answer in time is reported and left to finish on its own; one whose plugin cannot be
    /// created or whose initialisation fails is reported and gives only null ads.
    Task<void> Initialize() final;
    /// Null ads of the format while the network is not usable (before or after a failed
    /// initialisation).
    std::shared_ptr<IAd> CreateAd(AdFormat format, const std::string& id) final;

protected:
    /// `name`: the class, for log lines; `timeOut` in seconds.
    NetworkConfig(const char* name, std::int32_t timeOut) : _name(name), _timeOut(timeOut) {}

    /// Creates the plugin and starts its initialisation.
    virtual Task<bool> StartPlugin() = 0;
    virtual std::shared_ptr<IBannerAd> CreateBannerAd(AdFormat format, const std::string& id) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateFullScreenAd(AdFormat format, const std::string& id) = 0;

private:
    const char* _name;
    std::int32_t _timeOut;
    bool _usable = false;
};

} // namespace Quill::Internal
