#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ads/ad_instance_config.h"
#include "services/ads/generic_full_screen_ad.h"
#include "services/ads/i_ad_config.h"
#include "services/ads/interval_config.h"
#include "services/ads/lock_capper.h"
#include "services/ads/multi_full_screen_ad.h"
#include "services/ads/retrier_config.h"

namespace Quill::Internal {

/// A full-screen format: its instance inside a GenericFullScreenAd with the display capper, the
/// load capper and the retrier. App-open ads and interstitials read their display interval from
/// "interval"; rewarded formats never cap shows by time (a LockCapper).
template <AdFormat TFormat>
class FullScreenFormatConfig : public IAdConfig {
public:
    static constexpr bool CapsShowsByTime = TFormat == AdFormat::AppOpen || TFormat == AdFormat::Interstitial;

    /// `node`: the ad object at nesting `depth`.
    FullScreenFormatConfig(const nlohmann::json& node, const std::string& where, int depth)
        : _displayConfig(CapsShowsByTime ? std::optional<IntervalConfig>(std::in_place, node, "interval", where)
                                         : std::nullopt),
          _loadConfig(node, "load_interval", where),
          _retrierConfig(node, "reload_params", where),
          _instance(AdInstanceConfig::Parse<IFullScreenAd, MultiFullScreenAd>(
              TFormat, AdsConfigJson::Member(node, "instance", where), where + ".instance", depth + 1)) {}

    AdFormat Format() const override { return TFormat; }
    std::shared_ptr<IAd> CreateAd(INetworkConfigManager& manager) override {
        auto inner = _instance->CreateAd(manager);
        std::shared_ptr<ICapper> displayCapper =
            _displayConfig ? _displayConfig->Create() : std::make_shared<LockCapper>();
        return std::make_shared<GenericFullScreenAd>(std::move(inner), std::move(displayCapper), _loadConfig.Create(),
                                                     _retrierConfig.Create());
    }

private:
    std::optional<IntervalConfig> _displayConfig;
    IntervalConfig _loadConfig;
    RetrierConfig _retrierConfig;
    std::shared_ptr<IAdInstanceConfig<IFullScreenAd>> _instance;
};

using AppOpenConfig = FullScreenFormatConfig<AdFormat::AppOpen>;
using InterstitialConfig = FullScreenFormatConfig<AdFormat::Interstitial>;
using RewardedInterstitialConfig = FullScreenFormatConfig<AdFormat::RewardedInterstitial>;
using RewardedConfig = FullScreenFormatConfig<AdFormat::Rewarded>;

} // namespace Quill::Internal
