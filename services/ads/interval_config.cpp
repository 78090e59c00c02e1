/*
 * Turns an optional seconds setting into a fresh capper on each Create call, so users of one
 * setting share state only by sharing the returned pointer.
 */
#include "services/ads/interval_config.h"

#include "services/ads/ads_config_json.h"
#include "services/ads/capper.h"
#include "services/ads/lock_capper.h"

namespace Quill::Internal {

IntervalConfig::IntervalConfig(const nlohmann::json& node, const char* key, const std::string& where)
    : _interval(AdsConfigJson::OptionalSeconds(node, key, where)) {}

std::shared_ptr<ICapper> IntervalConfig::Create() const {
    // Tests presence, not value: a stored 0 still gives a Capper.
    if (_interval) {
        return std::make_shared<Capper>(*_interval);
    }
    return std::make_shared<LockCapper>();
}

} // namespace Quill::Internal
