#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Quill {

/// Outside text as it may appear in a log line: bytes that are not UTF-8, and control characters,
/// are written as \xNN, and long text is cut, so a hostile document can neither flood the log
/// nor reach a terminal raw.
class TextExcerpt {
public:
    /// Default longest excerpt, in bytes of the source text.
    static constexpr std::size_t kDefaultBytes = 64;

    /// `text` escaped and cut after `maxBytes` source bytes (then "…" and the full size).
    static std::string Of(std::string_view text, std::size_t maxBytes = kDefaultBytes);
    /// `text` escaped, whole.
    static std::string Escape(std::string_view text);
};

} // namespace Quill
