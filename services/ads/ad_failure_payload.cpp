/*
 * Reads a failure report in two stages, the bounded JSON reader first and the record's shape
 * second, and returns at the first problem with its reason in `error`.
 */
#include "services/ads/ad_failure_payload.h"

#include <limits>

#include "services/bounded_json.h"

namespace Quill::Internal {

std::optional<AdFailurePayload> AdFailurePayload::Parse(std::string_view text, std::string& error) {
    const std::optional<nlohmann::json> document = BoundedJson::Parse(text, error);
    if (!document) {
        return std::nullopt;
    }
    if (!document->is_object()) {
        error = "the failure payload is not a JSON object";
        return std::nullopt;
    }
    const auto code = document->find("code");
    const auto message = document->find("message");
    // The end() tests come before the type tests, since an absent member's iterator must not be
    // dereferenced.
    if (code == document->end() || !code->is_number_integer() || message == document->end() ||
        !message->is_string()) {
        error = "the failure payload needs an integer \"code\" and a string \"message\"";
        return std::nullopt;
    }
    const auto value = code->get<std::int64_t>();
    // Tested at 64 bits, so 2147483648 is refused here; after the cast below it would read as
    // -2147483648.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        error = "the failure code is out of range";
        return std::nullopt;
    }
    return AdFailurePayload{static_cast<std::int32_t>(value), message->get<std::string>()};
}

} // namespace Quill::Internal
