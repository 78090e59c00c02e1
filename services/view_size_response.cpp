/*
 * Writes a view size as JSON and reads it back, accepting it only when both sides pass the integer
 * check.
 */
#include "services/view_size_response.h"

#include <nlohmann/json.hpp>

#include "services/wire_json.h"

namespace Quill::Internal {

std::string ViewSizeResponse::ToJson() const {
    nlohmann::ordered_json j;
    j["width"] = width;
    j["height"] = height;
    return WireJson::Dump(j);
}

std::optional<ViewSizeResponse> ViewSizeResponse::Parse(std::string_view text, std::string& error) {
    constexpr std::string_view record = "ViewSizeResponse";
    const auto j = WireJson::ParseObject(text, record, error);
    if (!j) {
        return std::nullopt;
    }
    // Width is checked before height, so when both are bad the error names width alone;
    // {"width":-1} is reported as out of range, not as a missing height.
    const auto width = WireJson::NonNegativeInt(*j, "width", record, error);
    if (!width) {
        return std::nullopt;
    }
    const auto height = WireJson::NonNegativeInt(*j, "height", record, error);
    if (!height) {
        return std::nullopt;
    }
    return ViewSizeResponse{*width, *height};
}

} // namespace Quill::Internal
