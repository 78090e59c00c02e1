#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Quill::Internal {

/// Wire record of an asynchronous bridge call: the one-time tag the answer comes back under, and
/// the caller's message. Written compact, members in this order.
struct CallAsyncRequest {
    std::string callback_tag;
    std::string message;

    /// {"callback_tag":…,"message":…}. Bytes that are not UTF-8 are written as U+FFFD.
    std::string ToJson() const;
    /// The record in `text`: a non-empty string "callback_tag" and a string "message". Empty,
    /// with the reason in `error`, when `text` is not one.
    static std::optional<CallAsyncRequest> Parse(std::string_view text, std::string& error);
};

} // namespace Quill::Internal
