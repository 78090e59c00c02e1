/*
 * Builds a banner by wrapping the ad its configured instance creates in a GenericBannerAd, along
 * with what the load capper and retrier configurations create. The format is a template argument,
 * so Banner and Rectangle are separate types sharing this code.
 */
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ads/format_config.h"
#include "services/ads/generic_banner_ad.h"
#include "services/ads/multi_banner_ad.h"

namespace Quill::Internal {

/// A banner format: its instance inside a GenericBannerAd with the load capper and retrier.
template <AdFormat TFormat>
class BannerFormatConfig : public FormatConfig<IBannerAd, MultiBannerAd, TFormat> {
public:
    BannerFormatConfig(const nlohmann::json& node, const std::string& where, int depth)
        : FormatConfig<IBannerAd, MultiBannerAd, TFormat>(node, where, depth) {}

    std::shared_ptr<IAd> CreateAd(INetworkConfigManager& manager) override {
        // The base class depends on TFormat, so its members are found only through this->.
        auto inner = this->_instance->CreateAd(manager);
        return std::make_shared<GenericBannerAd>(std::move(inner), this->_loadConfig.Create(),
                                                 this->_retrierConfig.Create());
    }
};

using BannerConfig = BannerFormatConfig<AdFormat::Banner>;
using RectangleConfig = BannerFormatConfig<AdFormat::Rectangle>;

} // namespace Quill::Internal
