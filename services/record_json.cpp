/*
 * Reads members of a saved record strictly: a present value is either stored exactly or rejected
 * with an exception. RequireObject has to come first, because find() on a JSON value that is not
 * an object reports the member as missing, and an array would pass for a record full of defaults.
 */
#include "services/record_json.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace Quill {

void RecordJson::RequireObject(const Json& json) {
    if (!json.is_object()) {
        throw std::invalid_argument("the record is not a JSON object: " + std::string(json.type_name()));
    }
}

void RecordJson::ReadInt32(const Json& json, const char* name, std::int32_t& out) {
    const auto it = json.find(name);
    if (it == json.end()) {
        return;
    }
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The unsigned test comes first because is_number_integer is also true for unsigned values.
    // 3000000000 exceeds 2147483647 and throws; -5 takes the signed branch.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(kMax)) {
            out = static_cast<std::int32_t>(value);
            return;
        }
    } else if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value >= kMin && value <= kMax) {
            out = static_cast<std::int32_t>(value);
            return;
        }
    }
    throw std::invalid_argument(std::string(name) + " is not a 32-bit integer: " + it->dump());
}

void RecordJson::ReadBool(const Json& json, const char* name, bool& out) {
    const auto it = json.find(name);
    if (it == json.end()) {
        return;
    }
    if (!it->is_boolean()) {
        throw std::invalid_argument(std::string(name) + " is not a boolean: " + it->dump());
    }
    out = it->get<bool>();
}

} // namespace Quill
