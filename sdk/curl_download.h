#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Karvo::Sdk {

/// One HTTP(S) GET through libcurl: certificates and host names checked against the system's
/// trust store, redirects followed (http and https only), proxies taken from the environment
/// (http_proxy, https_proxy, no_proxy) as libcurl reads them, host-name lookup bounded by the
/// connect time-out. Each call has its own handle. Blocking: call it from a worker thread.
class CurlDownload {
public:
    struct Options {
        /// Longest the lookup and connection (TLS included) may take.
        std::chrono::milliseconds connectTimeout{3000};
        /// Longest the whole transfer may take.
        std::chrono::milliseconds timeout{5000};
        /// Largest body accepted, in bytes after decoding.
        std::size_t maxBytes = std::size_t{1} << 20U;
        /// Most redirects followed.
        long maxRedirects = 5;
    };

    struct Result {
        std::string body;
        /// Empty when a complete 2xx response arrived; otherwise what went wrong.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    /// Whether `url` is an http:// or https:// address with a host; false with `error` otherwise.
    static bool IsSupportedUrl(const std::string& url, std::string& error);
    /// GETs `url`. `stop` is asked about every 50 ms; once it says true the transfer ends with an
    /// error. Never throws.
    static Result Get(const std::string& url, const Options& options, const std::function<bool()>& stop);
};

} // namespace Karvo::Sdk
