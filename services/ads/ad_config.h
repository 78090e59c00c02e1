#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ads/i_ad_config.h"

namespace Quill::Internal {

/// Reads one ad object of the document into the config of its format.
class AdConfig {
public:
    /// The nesting of an ad object: top object, "ads" list, the object.
    static constexpr int Depth = 3;

    static std::shared_ptr<IAdConfig> Parse(const nlohmann::json& node, const std::string& where);
};

} // namespace Quill::Internal
