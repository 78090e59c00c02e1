#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Karvo::Native {

/// A reachability check: can a TCP connection to a host be opened in time.
class TcpProbe {
public:
    struct Endpoint {
        std::string host;
        std::uint16_t port = 443;
    };

    /// "host", "host:port", "[v6]", "[v6]:port" or a bare IPv6 address; the port defaults to 443.
    /// Empty when the text names no host or a port outside 1..65535.
    static std::optional<Endpoint> ParseEndpoint(std::string_view text);

    /// Resolves the host and tries its addresses with non-blocking connects until one succeeds,
    /// `timeOut` passes or `stop` is set. Name resolution is the system's and not bounded by
    /// `timeOut`; the connects are. Any thread.
    static bool Connect(const Endpoint& endpoint, std::chrono::milliseconds timeOut, const std::atomic<bool>& stop);
};

} // namespace Karvo::Native
