#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quill::Internal {

/// A network's failure report: {"code": integer, "message": string}.
struct AdFailurePayload {
    std::int32_t code = 0;
    std::string message;
    /// Empty, with the reason in `error`, when `text` is not such a record.
    static std::optional<AdFailurePayload> Parse(std::string_view text, std::string& error);
};

} // namespace Quill::Internal
