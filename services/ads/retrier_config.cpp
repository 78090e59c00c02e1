/*
 * Reads the three-part retry setting once, in the constructor, and makes a separate retrier from
 * it on each Create, so ads do not share a running state.
 */
#include "services/ads/retrier_config.h"

#include "services/ads/ads_config_json.h"
#include "services/ads/null_retrier.h"
#include "services/ads/retrier.h"

namespace Quill::Internal {

RetrierConfig::RetrierConfig(const nlohmann::json& node, const char* key, const std::string& where) {
    const auto it = node.find(key);
    // Leaving here keeps _schedule empty, which makes Create return a NullRetrier.
    if (it == node.end() || !it->is_array() || it->size() < 3) {
        return;
    }
    // With where "ads[0]" and key "retry", the factor is reported as "ads[0].retry[1]".
    const std::string place = where + "." + key;
    const nlohmann::json& params = *it;
    _schedule = Schedule{AdsConfigJson::Seconds(params[0], place + "[0]"), AdsConfigJson::Factor(params[1], place + "[1]"),
                         AdsConfigJson::Seconds(params[2], place + "[2]")};
}

std::shared_ptr<IRetrier> RetrierConfig::Create() const {
    if (_schedule) {
        return std::make_shared<Retrier>(_schedule->baseDelay, _schedule->multiplier, _schedule->limit);
    }
    return std::make_shared<NullRetrier>();
}

} // namespace Quill::Internal
