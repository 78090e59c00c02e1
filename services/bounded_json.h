#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Quill {

/// What one outside document (a remote value, a stored record, a bridge payload) may hold.
struct JsonLimits {
    /// Longest text, in bytes.
    std::size_t maxBytes = std::size_t{1} << 20U;
    /// Deepest nesting of objects and arrays (the top level is depth 1).
    std::size_t maxDepth = 64;
    /// Most object members and array elements in the whole document.
    std::size_t maxMembers = 10000;
};

/// The one way outside JSON is parsed. Limits are enforced while parsing, so a hostile text costs
/// one linear pass at most and never builds a tree too deep to walk, print or free; objects are
/// sorted maps (logarithmic insertion), so member count never turns parsing quadratic. A key that
/// appears twice in one object is refused rather than silently picking one of the values.
class BoundedJson {
public:
    /// The document, or nothing with `error` set to a short reason (bounded, escaped excerpt).
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error, const JsonLimits& limits = {});
    /// `value` as compact text, escaped and cut like TextExcerpt::Of.
    static std::string Excerpt(const nlohmann::json& value);
};

} // namespace Quill
