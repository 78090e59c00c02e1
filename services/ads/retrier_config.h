#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ads/i_retrier.h"

namespace Quill::Internal {

/// The retry setting of the document: [first delay s, factor, longest delay s]. Absent, not an
/// array, or fewer than three elements means no retrying; elements past the third are ignored.
class RetrierConfig {
public:
    RetrierConfig(const nlohmann::json& node, const char* key, const std::string& where);
    /// A new Retrier with the setting, or a new NullRetrier without one.
    std::shared_ptr<IRetrier> Create() const;

private:
    struct Schedule {
        float baseDelay;
        float multiplier;
        float limit;
    };
    std::optional<Schedule> _schedule;
};

} // namespace Quill::Internal
