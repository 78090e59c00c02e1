/*
 * Reads an endpoint from text and tests whether a TCP connection to it can be opened, sending no
 * data of its own. Connect resolves the name and tries the addresses one after another, each on a
 * non-blocking socket that is closed whatever the result. AwaitConnect does the waiting in short
 * slices, so that another thread can end it early through the stop flag.
 */
#include "native/tcp_probe.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace Karvo::Native {

namespace {

/// How often a waiting connect looks at the stop flag.
constexpr std::chrono::milliseconds kSlice{20};

// At most five characters keep the value at or below 99999, so it cannot overflow. The end test
// refuses "80x"; 0 and 65536 fail the range test.
std::optional<std::uint16_t> ParsePort(std::string_view text) {
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

/// Waits for a started non-blocking connect; true once it is established.
bool AwaitConnect(int fd, std::chrono::steady_clock::time_point deadline, const std::atomic<bool>& stop) {
    for (;;) {
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // With 50 ms left the waits are 20, 20 and about 10. A deadline already past gives 0,
        // which still takes one look at the socket; a negative timeout would make poll wait
        // without limit.
        const auto slice = std::clamp(remaining, std::chrono::milliseconds(0), kSlice);
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(slice.count()));
        if (ready > 0) {
            // A failed attempt also makes the socket ready, so SO_ERROR has to tell the two apart:
            // 0 means established.
            int error = 0;
            socklen_t length = sizeof error;
            return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
        // When `remaining` fits in the slice, that slice was the last. A wait broken by a signal
        // comes through here too and goes round again if time is left.
        if (stop.load() || remaining <= slice) {
            return false;
        }
    }
}

} // namespace

std::optional<TcpProbe::Endpoint> TcpProbe::ParseEndpoint(std::string_view text) {
    // A NUL would cut the host short where Connect passes it on as a C string.
    if (text.empty() || text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    Endpoint endpoint;
    if (text.front() == '[') {
        // In "[::1]:8080" the bracket closes at 4, so the host is the 3 characters from 1 and the
        // rest is ":8080". A bracket closing at 1 is "[]", which names no host.
        const auto close = text.find(']');
        if (close == std::string_view::npos || close == 1) {
            return std::nullopt;
        }
        endpoint.host = std::string(text.substr(1, close - 1));
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') {
                return std::nullopt;
            }
            const auto port = ParsePort(rest.substr(1));
            if (!port) {
                return std::nullopt;
            }
            endpoint.port = *port;
        }
        return endpoint;
    }
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) {
        // No port, or a bare IPv6 address (more than one colon).
        endpoint.host = std::string(text);
        return endpoint;
    }
    if (colon == 0) {
        return std::nullopt;
    }
    const auto port = ParsePort(text.substr(colon + 1));
    if (!port) {
        return std::nullopt;
    }
    endpoint.host = std::string(text.substr(0, colon));
    endpoint.port = *port;
    return endpoint;
}

bool TcpProbe::Connect(const Endpoint& endpoint, std::chrono::milliseconds timeOut, const std::atomic<bool>& stop) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* addresses = nullptr;
    const std::string port = std::to_string(endpoint.port);
    if (::getaddrinfo(endpoint.host.c_str(), port.c_str(), &hints, &addresses) != 0) {
        return false;
    }
    // Set once, after name resolution, and shared by all addresses: a silent one can use up the
    // time of those behind it.
    const auto deadline = std::chrono::steady_clock::now() + timeOut;
    bool connected = false;
    for (const addrinfo* a = addresses; a != nullptr && !connected && !stop.load(); a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        // The machine may lack this address family while a later address still works.
        if (fd < 0) {
            continue;
        }
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            connected = true;
        } else if (errno == EINPROGRESS) {
            connected = AwaitConnect(fd, deadline, stop);
        }
        ::close(fd);
        // Leaves by break, not return, so that the address list is still freed. A connect that
        // succeeded right at the deadline still counts.
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
    }
    ::freeaddrinfo(addresses);
    return connected;
}

} // namespace Karvo::Native
