#pragma once
#include <chrono>
#include <string>

namespace Karvo::Sdk {

/// Where the desktop remote configuration comes from: an http:// address or a file: path
/// ("file:/abs/path", "file:///abs/path" or "file:relative/path"), for local overrides.
class ConfigSource {
public:
    struct Result {
        std::string text;
        /// Empty when the text was read; otherwise what went wrong.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    /// Whether `source` has a form Read understands (checked at start-up, before any fetch).
    static bool IsSupported(const std::string& source, std::string& error);
    /// Reads the whole document, giving up after `timeout`. Blocking (worker thread); never throws.
    static Result Read(const std::string& source, std::chrono::milliseconds timeout);
};

} // namespace Karvo::Sdk
