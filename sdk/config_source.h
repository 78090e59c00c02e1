#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace Karvo::Sdk {

/// Where the desktop remote configuration comes from: an http:// or https:// address, or a file:
/// path ("file:/abs/path", "file:///abs/path" or "file:relative/path") for local overrides.
class ConfigSource {
public:
    struct Result {
        std::string text;
        /// Empty when the text was read; otherwise what went wrong.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    struct Limits {
        std::chrono::milliseconds connectTimeout{3000};
        std::chrono::milliseconds timeout{5000};
        /// Largest document read, in bytes.
        std::size_t maxBytes = std::size_t{1} << 20U;
    };

    /// Whether `source` has a form Read understands (checked at start-up, before any fetch).
    static bool IsSupported(const std::string& source, std::string& error);
    /// Reads the whole document. Only regular files are read (a FIFO or a device could block for
    /// ever); downloads end at the time-outs or soon after `stop` says true. Blocking (worker
    /// thread); never throws.
    static Result Read(const std::string& source, const Limits& limits, const std::function<bool()>& stop);
};

} // namespace Karvo::Sdk
