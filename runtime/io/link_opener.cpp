/*
 * Checks a link against a short list of schemes, records it and hands it to xdg-open in a child
 * process. Open runs the steps in order: IsAllowed, then the log line, then Spawn if the settings
 * allow processes. The settings live in one static object that Configure replaces; until then its
 * defaults record nothing and start nothing.
 */
#include "runtime/io/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#include "runtime/core/log.h"

extern char** environ; // NOLINT(readability-redundant-declaration)

namespace Runtime {

namespace {

LinkOpener::Settings& Current() {
    static LinkOpener::Settings settings;
    return settings;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool Spawn(const std::string& url) {
    // argv needs char* rather than const char*, so both strings are local copies; the null entry
    // ends the list.
    std::string program = "xdg-open";
    std::string argument = url;
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int status = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not read. Zero means the child was
    // started, not that the link was shown.
    if (status != 0) {
        Log::Error("Cannot start xdg-open: " + std::string(std::strerror(status)));
        return false;
    }
    // xdg-open hands the link on and ends; wait for it off the main thread so it leaves no zombie.
    std::thread([pid] {
        int ignored = 0;
        while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace

void LinkOpener::Configure(Settings settings) { Current() = std::move(settings); }

bool LinkOpener::IsAllowed(std::string_view url) {
    for (const char c : url) {
        // Unsigned, so UTF-8 bytes pass: 0xC3 is 195 here, but -61 as a signed char, which would
        // count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return (StartsWith(url, "https://") && url.size() > 8) || (StartsWith(url, "mailto:") && url.size() > 7) ||
           (StartsWith(url, "market://") && url.size() > 9);
}

bool LinkOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Error("Refused to open a link that is not an https, mailto or store link: " +
                   PercentEncode(Truncate(url, 200)));
        return false;
    }
    const Settings& settings = Current();
    if (!settings.logPath.empty()) {
        std::ofstream log(settings.logPath, std::ios::app);
        log << url << '\n';
        // A failed record is reported but does not stop the link.
        if (!log) {
            Log::Error("Cannot record the opened link in " + settings.logPath);
        }
    }
    Log::Info("Opening " + url);
    return !settings.startProcess || Spawn(url);
}

std::string LinkOpener::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            // A space (0x20) becomes %20: high half 2, low half 0.
            out.push_back('%');
            out.push_back(kHex[byte >> 4U]);
            out.push_back(kHex[byte & 0x0FU]);
        }
    }
    return out;
}

std::string_view LinkOpener::Truncate(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    // For "aé" (61 C3 A9) and maxBytes 2, text[2] is A9, a continuation byte, so end drops to 1
    // and "a" is left.
    std::size_t end = maxBytes;
    // Back off continuation bytes so a multi-byte character is kept whole or dropped whole.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
        --end;
    }
    return text.substr(0, end);
}

} // namespace Runtime
