#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Runtime {

/// Hands links to the desktop (the store page, the mail app). Only https:, mailto: and store
/// (market:) links without control characters or blanks are opened; each opened link is appended
/// to a log file. When processes are allowed, `xdg-open` is started with an argument vector
/// (never through a shell) and reaped when it ends; otherwise the link is only recorded.
/// Main thread only.
class LinkOpener {
public:
    struct Settings {
        /// Where opened links are appended, one a line; empty records nothing.
        std::string logPath;
        /// Start `xdg-open`; off in headless runs and tests.
        bool startProcess = false;
    };

    static void Configure(Settings settings);
    /// Whether `url` may be opened.
    static bool IsAllowed(std::string_view url);
    /// Opens `url`; false (with one error line) when it is refused or cannot be handed over.
    static bool Open(const std::string& url);

    /// `text` percent-encoded byte by byte, RFC 3986 unreserved characters kept.
    static std::string PercentEncode(std::string_view text);
    /// At most `maxBytes` of `text`, never ending inside a UTF-8 sequence.
    static std::string_view Truncate(std::string_view text, std::size_t maxBytes);
};

} // namespace Runtime
