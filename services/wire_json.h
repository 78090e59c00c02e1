#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Quill::Internal {

/// Shared reading and writing of the bridge's JSON records. A bad payload from the native side is
/// an expected outcome, so readers give no value and a reason naming the record and the member
/// rather than throwing.
class WireJson {
public:
    /// Compact text; bytes that are not UTF-8 are written as U+FFFD instead of failing.
    static std::string Dump(const nlohmann::ordered_json& j);
    /// `text` as one JSON object.
    static std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view record, std::string& error);
    static std::optional<std::string> String(const nlohmann::json& j, std::string_view key, std::string_view record,
                                             std::string& error);
    /// An integer from 0 to the largest int.
    static std::optional<int> NonNegativeInt(const nlohmann::json& j, std::string_view key, std::string_view record,
                                             std::string& error);
    /// A finite number >= 0, integer or not.
    static std::optional<double> NonNegativeNumber(const nlohmann::json& j, std::string_view key,
                                                   std::string_view record, std::string& error);
};

} // namespace Quill::Internal
