#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ads/ad_instance_config.h"
#include "services/ads/i_ad_config.h"
#include "services/ads/interval_config.h"
#include "services/ads/retrier_config.h"

namespace Quill::Internal {

/// What every real format reads from its ad object: the load capping, the retries and the
/// instance (`TAd` ads, waterfalls of `TMulti`).
template <class TAd, class TMulti, AdFormat TFormat>
class FormatConfig : public IAdConfig {
public:
    AdFormat Format() const override { return TFormat; }

protected:
    /// `node`: the ad object at nesting `depth`.
    FormatConfig(const nlohmann::json& node, const std::string& where, int depth)
        : _loadConfig(node, "load_interval", where),
          _retrierConfig(node, "reload_params", where),
          _instance(AdInstanceConfig::Parse<TAd, TMulti>(TFormat, AdsConfigJson::Member(node, "instance", where),
                                                         where + ".instance", depth + 1)) {}

    IntervalConfig _loadConfig;
    RetrierConfig _retrierConfig;
    std::shared_ptr<IAdInstanceConfig<TAd>> _instance;
};

} // namespace Quill::Internal
