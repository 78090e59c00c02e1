#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/ads/ads_config_json.h"
#include "services/ads/ads_config_utils.h"
#include "services/ads/single_instance_config.h"
#include "services/ads/waterfall_instance_config.h"

namespace Quill::Internal {

/// Reads an "instance" value: an object is one network ad, an array a waterfall whose elements
/// are instance values again.
class AdInstanceConfig {
public:
    /// `depth`: the value's nesting in the document (AdsConfigJson::MaxDepth bounds it, so a deep
    /// waterfall is refused, never recursed into).
    template <class T, class TMulti>
    static std::shared_ptr<IAdInstanceConfig<T>> Parse(AdFormat format, const nlohmann::json& value,
                                                       const std::string& where, int depth) {
        AdsConfigJson::CheckDepth(depth, where);
        if (value.is_array()) {
            std::vector<std::shared_ptr<IAdInstanceConfig<T>>> instances;
            for (std::size_t i = 0; i < value.size(); ++i) {
                instances.push_back(
                    Parse<T, TMulti>(format, value[i], where + "[" + std::to_string(i) + "]", depth + 1));
            }
            return std::make_shared<WaterfallInstanceConfig<T, TMulti>>(std::move(instances));
        }
        AdsConfigJson::RequireObject(value, where);
        return std::make_shared<SingleInstanceConfig<T>>(
            format, AdsConfigUtils::ParseNetwork(AdsConfigJson::String(value, "network", where)),
            AdsConfigJson::OptionalString(value, "id", where).value_or(""));
    }
};

} // namespace Quill::Internal
