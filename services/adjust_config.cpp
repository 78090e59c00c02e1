/*
 * Holds the attribution start-up settings and writes them out as the JSON text for the bridge.
 */
#include "services/adjust_config.h"

#include <utility>

#include "services/wire_json.h"

namespace Quill {

AdjustConfig& AdjustConfig::SetToken(std::string token) {
    _token = std::move(token);
    return *this;
}

AdjustConfig& AdjustConfig::SetEnvironment(AdjustEnvironment environment) {
    _environment = environment;
    return *this;
}

std::string AdjustConfig::ToJson() const {
    // ordered_json keeps insertion order where the default json type sorts its keys, so moving
    // these lines changes the payload.
    nlohmann::ordered_json json;
    json["token"] = _token;
    json["environment"] = static_cast<std::int32_t>(_environment);
    json["logLevel"] = static_cast<std::int32_t>(_logLevel);
    json["eventBufferingEnabled"] = _eventBufferingEnabled;
    return Internal::WireJson::Dump(json);
}

} // namespace Quill
