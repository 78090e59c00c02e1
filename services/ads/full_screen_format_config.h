#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ads/format_config.h"
#include "services/ads/generic_full_screen_ad.h"
#include "services/ads/lock_capper.h"
#include "services/ads/multi_full_screen_ad.h"

namespace Quill::Internal {

/// A full-screen format: its instance inside a GenericFullScreenAd with the display capper, the
/// load capper and the retrier. App-open ads and interstitials read their display interval from
/// "interval"; rewarded formats never cap shows by time (a LockCapper).
template <AdFormat TFormat>
class FullScreenFormatConfig : public FormatConfig<IFullScreenAd, MultiFullScreenAd, TFormat> {
public:
    static constexpr bool CapsShowsByTime = TFormat == AdFormat::AppOpen || TFormat == AdFormat::Interstitial;

    FullScreenFormatConfig(const nlohmann::json& node, const std::string& where, int depth)
        : FormatConfig<IFullScreenAd, MultiFullScreenAd, TFormat>(node, where, depth),
          _displayConfig(CapsShowsByTime ? std::optional<IntervalConfig>(std::in_place, node, "interval", where)
                                         : std::nullopt) {}

    std::shared_ptr<IAd> CreateAd(INetworkConfigManager& manager) override {
        auto inner = this->_instance->CreateAd(manager);
        std::shared_ptr<ICapper> displayCapper =
            _displayConfig ? _displayConfig->Create() : std::make_shared<LockCapper>();
        return std::make_shared<GenericFullScreenAd>(std::move(inner), std::move(displayCapper),
                                                     this->_loadConfig.Create(), this->_retrierConfig.Create());
    }

private:
    std::optional<IntervalConfig> _displayConfig;
};

using AppOpenConfig = FullScreenFormatConfig<AdFormat::AppOpen>;
using InterstitialConfig = FullScreenFormatConfig<AdFormat::Interstitial>;
using RewardedInterstitialConfig = FullScreenFormatConfig<AdFormat::RewardedInterstitial>;
using RewardedConfig = FullScreenFormatConfig<AdFormat::Rewarded>;

} // namespace Quill::Internal
