#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace Karvo::Sdk {

/// A plain HTTP/1.1 GET over a POSIX socket, enough for a configuration endpoint: http:// only
/// (no TLS: serve the desktop build's configuration over http on a trusted network, or use a
/// file), no redirects, no keep-alive. Blocking: call it from a worker thread. Every step is
/// bounded by one deadline, except the host-name lookup, which the system resolver bounds (a
/// numeric address skips it).
class HttpClient {
public:
    /// Largest response (headers and body) read, in bytes.
    static constexpr std::size_t kMaxResponseBytes = (1U << 20U) + (16U << 10U);

    struct Url {
        std::string host;
        std::string port = "80";
        std::string target = "/";
    };

    struct Response {
        int status = 0;
        std::string body;
        /// Empty when a complete 200 response arrived; otherwise what went wrong.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    /// Splits "http://host[:port][/path]"; false (with `error` set) for anything else.
    static bool ParseUrl(std::string_view url, Url& out, std::string& error);
    /// GETs `url`, giving up after `timeout`. Never throws.
    static Response Get(const std::string& url, std::chrono::milliseconds timeout);
    /// Reads a raw response as received up to the server's close (Content-Length, chunked, or
    /// close-delimited body). Never throws; pure, so it can be tested and fuzzed on its own.
    static Response ParseResponse(std::string_view raw);
};

} // namespace Karvo::Sdk
