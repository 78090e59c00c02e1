#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Quill::Internal {

/// Wire record of the connectivity test: the host to reach and the time-out in seconds.
struct TestConnectionRequest {
    std::string host_name;
    double time_out = 0.0;

    std::string ToJson() const;
    /// The record in `text`: a string "host_name" and a finite, non-negative number "time_out".
    /// Empty, with the reason in `error`, when `text` is not one.
    static std::optional<TestConnectionRequest> Parse(std::string_view text, std::string& error);
    /// The time-out as the caller wrote it: 0.2F becomes 0.2 on the wire, not 0.20000000298….
    static double SecondsFromFloat(float seconds);
};

} // namespace Quill::Internal
