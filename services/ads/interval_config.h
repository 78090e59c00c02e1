#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ads/i_capper.h"

namespace Quill::Internal {

/// A capper setting of the document: seconds under a key, or no time limit when it is absent.
class IntervalConfig {
public:
    /// Reads `node[key]` (seconds; see AdsConfigJson::Seconds).
    IntervalConfig(const nlohmann::json& node, const char* key, const std::string& where);
    /// A new Capper with the interval, or a new LockCapper without one.
    std::shared_ptr<ICapper> Create() const;

private:
    std::optional<float> _interval;
};

} // namespace Quill::Internal
