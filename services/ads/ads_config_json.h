#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Quill::Internal {

/// Reading the ads configuration document. Every reader throws Runtime::Error naming the place
/// (`where`, e.g. "ads[1].instance[0]") and what was wrong, so the whole document is refused.
class AdsConfigJson {
public:
    /// The deepest nesting a document may have (the top object counts 1).
    static constexpr int MaxDepth = 32;

    /// `text` as JSON, read with BoundedJson: a document nested deeper than MaxDepth is refused
    /// while it is read, before any of it is built or walked.
    static nlohmann::json Read(std::string_view text);
    /// Throws when `depth` is past MaxDepth (trees given already read).
    static void CheckDepth(int depth, const std::string& where);

    static void RequireObject(const nlohmann::json& node, const std::string& where);
    /// The member `key`; throws when it is absent.
    static const nlohmann::json& Member(const nlohmann::json& node, const char* key, const std::string& where);
    /// The array under `key`; empty when the key is absent.
    static const nlohmann::json* OptionalArray(const nlohmann::json& node, const char* key, const std::string& where);
    static std::string String(const nlohmann::json& node, const char* key, const std::string& where);
    static std::optional<std::string> OptionalString(const nlohmann::json& node, const char* key,
                                                     const std::string& where);
    /// A number of seconds as a 32-bit float: finite and at most AdsTime::MaxSeconds in size, so
    /// its milliseconds fit in 32 bits.
    static float Seconds(const nlohmann::json& value, const std::string& where);
    static std::optional<float> OptionalSeconds(const nlohmann::json& node, const char* key, const std::string& where);
    /// A finite number that fits in a 32-bit float.
    static float Factor(const nlohmann::json& value, const std::string& where);
    /// An integer number of seconds that fits in 32 bits and whose milliseconds do too.
    static std::optional<std::int32_t> OptionalWholeSeconds(const nlohmann::json& node, const char* key,
                                                            const std::string& where);
};

} // namespace Quill::Internal
