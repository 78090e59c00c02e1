#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ads/ad_instance_config.h"
#include "services/ads/generic_banner_ad.h"
#include "services/ads/i_ad_config.h"
#include "services/ads/interval_config.h"
#include "services/ads/multi_banner_ad.h"
#include "services/ads/retrier_config.h"

namespace Quill::Internal {

/// A banner format: its instance inside a GenericBannerAd with the load capper and retrier.
template <AdFormat TFormat>
class BannerFormatConfig : public IAdConfig {
public:
    /// `node`: the ad object at nesting `depth`.
    BannerFormatConfig(const nlohmann::json& node, const std::string& where, int depth)
        : _loadConfig(node, "load_interval", where),
          _retrierConfig(node, "reload_params", where),
          _instance(AdInstanceConfig::Parse<IBannerAd, MultiBannerAd>(
              TFormat, AdsConfigJson::Member(node, "instance", where), where + ".instance", depth + 1)) {}

    AdFormat Format() const override { return TFormat; }
    std::shared_ptr<IAd> CreateAd(INetworkConfigManager& manager) override {
        auto inner = _instance->CreateAd(manager);
        return std::make_shared<GenericBannerAd>(std::move(inner), _loadConfig.Create(), _retrierConfig.Create());
    }

private:
    IntervalConfig _loadConfig;
    RetrierConfig _retrierConfig;
    std::shared_ptr<IAdInstanceConfig<IBannerAd>> _instance;
};

using BannerConfig = BannerFormatConfig<AdFormat::Banner>;
using RectangleConfig = BannerFormatConfig<AdFormat::Rectangle>;

} // namespace Quill::Internal
