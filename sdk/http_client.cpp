/*
 * Fetches one resource with a blocking GET over a non-blocking socket and turns the raw bytes into
 * a status and a body, or an error text. Get runs the chain: ParseUrl splits the address, Connect
 * yields a descriptor, SendAll writes the request, and a read loop gathers bytes until the server
 * closes or Complete sees a whole response. ParseResponse then judges what arrived. It shares
 * ReadHead with Complete, so both read the same headers the same way. One deadline, fixed before
 * connecting, is passed down to WaitFor, so the steps share a single time budget.
 */
#include "sdk/http_client.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include "runtime/core/ascii.h"

namespace Karvo::Sdk {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Returns a view into the caller's text, not a copy, so that text must outlive the result. Text of
// blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

/// Milliseconds left before `deadline`, at least 0, as poll wants them.
int Remaining(SteadyClock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    // The cap keeps the cast to int in range: 1 << 30 ms is 1,073,741,824, about twelve days. The
    // floor matters too, because poll takes a negative time-out as "wait for ever".
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1LL << 30));
}

// Sole owner of a descriptor, so every early return or continue closes it. Copying is deleted
// because two owners would close the same number twice, the second time perhaps after it was
// reused.
class Socket {
public:
    explicit Socket(int fd) : _fd(fd) {}
    ~Socket() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return _fd; }
    /// Gives up ownership of the descriptor.
    int Release() {
        const int fd = _fd;
        _fd = -1;
        return fd;
    }

private:
    // A negative value means nothing is owned, and the destructor then closes nothing.
    int _fd;
};

/// Waits for `events` on `fd` until the deadline; false on time-out or error.
bool WaitFor(int fd, short events, SteadyClock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, Remaining(deadline));
        // poll also reports POLLERR and POLLHUP, which need not be asked for, so true means "try
        // the call now", not "it will succeed". The caller's next socket call brings out the
        // actual error.
        if (n > 0) {
            return true;
        }
        // Only an interrupting signal loops again, and Remaining is computed afresh each time
        // round, so repeated signals do not stretch the deadline.
        if (n == 0 || errno != EINTR) {
            return false;
        }
    }
}

/// Connects to one of the host's addresses within the deadline; -1 (with `error`) when none answers.
int Connect(const HttpClient::Url& url, SteadyClock::time_point deadline, std::string& error) {
    addrinfo hints{};
    // AF_UNSPEC lets the lookup return both IPv4 and IPv6 addresses; the loop below tries them in
    // the resolver's order.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int rc = ::getaddrinfo(url.host.c_str(), url.port.c_str(), &hints, &found); rc != 0) {
        error = "cannot resolve " + url.host + " (" + ::gai_strerror(rc) + ")";
        return -1;
    }
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);
    // Set in advance for the paths that just move on to the next address. It stays set on success
    // as well, so `error` means something only when -1 is returned.
    error = "cannot connect to " + url.host + ":" + url.port;
    for (addrinfo* a = addresses.get(); a != nullptr; a = a->ai_next) {
        // Non-blocking, so connect returns at once with EINPROGRESS and the wait is bounded by the
        // deadline rather than by the system's own connect time-out.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            continue;
        }
        Socket owned(fd);
        if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            if (errno != EINPROGRESS || !WaitFor(fd, POLLOUT, deadline)) {
                // The deadline covers all addresses together: once it is spent there is no point
                // in trying the next one. A failure with time left moves on.
                if (Remaining(deadline) == 0) {
                    error = "timed out connecting to " + url.host + ":" + url.port;
                    return -1;
                }
                continue;
            }
            // Being writable only says that the attempt has ended. SO_ERROR tells how: 0 for
            // connected, otherwise the error number, such as ECONNREFUSED.
            int soError = 0;
            socklen_t len = sizeof(soError);
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0) {
                error = "cannot connect to " + url.host + ":" + url.port + " (" + std::strerror(soError) + ")";
                continue;
            }
        }
        // Without Release, the destructor of `owned` would close the descriptor on the way out.
        // From here the caller must close it.
        return owned.Release();
    }
    return -1;
}

// send may take only part of the data, so the view shrinks by what was accepted: 100 bytes with 60
// taken leaves the last 40 for the next round. MSG_NOSIGNAL turns a write to a closed connection
// into an EPIPE error instead of a SIGPIPE that could end the process.
bool SendAll(int fd, std::string_view data, SteadyClock::time_point deadline) {
    while (!data.empty()) {
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n > 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLOUT, deadline)) {
            continue;
        }
        return false;
    }
    return true;
}

/// Decodes a chunked body; false when it is malformed or incomplete.
bool DecodeChunked(std::string_view data, std::string& body) {
    for (;;) {
        // Each round eats one chunk. For "5;x=1\r\nhello\r\n0\r\n\r\n" the size text is "5", the
        // body gains "hello", and the next size of 0 ends the decoding.
        const auto lineEnd = data.find("\r\n");
        if (lineEnd == std::string_view::npos) {
            return false;
        }
        std::string_view sizeText = data.substr(0, lineEnd);
        if (const auto semicolon = sizeText.find(';'); semicolon != std::string_view::npos) {
            sizeText = sizeText.substr(0, semicolon);
        }
        sizeText = Trim(sizeText);
        std::size_t size = 0;
        const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size, 16);
        // The size is hexadecimal, so "1a" is 26. The whole text must be consumed, which refuses
        // "5z", and a value too large for size_t is reported through `ec`.
        if (sizeText.empty() || ec != std::errc() || end != sizeText.data() + sizeText.size()) {
            return false;
        }
        data.remove_prefix(lineEnd + 2);
        if (size == 0) {
            return true; // trailers, if any, are of no interest
        }
        // The order counts: `size > data.size()` must be ruled out before the unsigned
        // subtraction, which would otherwise wrap round. The chunk's data must be followed by its
        // own "\r\n".
        if (size > data.size() || data.size() - size < 2 || data.substr(size, 2) != "\r\n" ||
            body.size() + size > HttpClient::kMaxResponseBytes) {
            return false;
        }
        body.append(data.substr(0, size));
        data.remove_prefix(size + 2);
    }
}

/// The status line and the headers that decide where the body ends.
struct Head {
    int status = 0;
    bool chunked = false;
    // Tells a missing Content-Length from a length of 0, which is a valid empty body.
    bool haveLength = false;
    std::size_t length = 0;
    std::size_t bodyStart = 0;
    std::string error;
};

// Stops at the first problem and describes it in `error`; the other fields count only while that
// is empty. A bad Content-Length still leaves the parsed status in place. When a header is
// repeated, the later line overrides the earlier one.
Head ReadHead(std::string_view raw) {
    Head h;
    const auto headerEnd = raw.find("\r\n\r\n");
    if (headerEnd == std::string_view::npos) {
        h.error = raw.empty() ? "the server sent nothing" : "the response headers are incomplete";
        return h;
    }
    h.bodyStart = headerEnd + 4;
    const std::string_view head = raw.substr(0, headerEnd);
    const auto statusEnd = head.find("\r\n");
    const std::string_view statusLine = head.substr(0, statusEnd);
    // "HTTP/1.1 200 OK": the code is the three digits after the first space.
    const auto space = statusLine.find(' ');
    // In "HTTP/1.1 200" the space is at 8, so at least 12 characters are needed. A longer line
    // must have a space at 12, which refuses a four-digit code.
    if (statusLine.substr(0, 5) != "HTTP/" || space == std::string_view::npos || statusLine.size() < space + 4 ||
        (statusLine.size() > space + 4 && statusLine[space + 4] != ' ')) {
        h.error = "not an HTTP response";
        return h;
    }
    const std::string_view code = statusLine.substr(space + 1, 3);
    const auto [codeEnd, codeEc] = std::from_chars(code.data(), code.data() + code.size(), h.status);
    // from_chars accepts a minus sign for an int, so "-12" parses; the lower bound of 100 turns it
    // away along with codes such as "099".
    if (codeEc != std::errc() || codeEnd != code.data() + code.size() || h.status < 100) {
        h.status = 0;
        h.error = "not an HTTP response";
        return h;
    }
    // With no "\r\n" inside the head, the status line is all there is and the header list is
    // empty.
    std::string_view headers = statusEnd == std::string_view::npos ? std::string_view() : head.substr(statusEnd + 2);
    while (!headers.empty()) {
        const auto lineEnd = headers.find("\r\n");
        const std::string_view line = headers.substr(0, lineEnd);
        headers = lineEnd == std::string_view::npos ? std::string_view() : headers.substr(lineEnd + 2);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string name = Runtime::Ascii::ToLower(Trim(line.substr(0, colon)));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (name == "transfer-encoding") {
            h.chunked = Runtime::Ascii::ToLower(value).find("chunked") != std::string::npos;
        } else if (name == "content-length") {
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), h.length);
            if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
                h.error = "bad Content-Length";
                return h;
            }
            h.haveLength = true;
        }
    }
    return h;
}

/// Whether `raw` already holds the whole response, so a server that keeps the connection open
/// despite "Connection: close" does not cost the whole time-out.
bool Complete(std::string_view raw) {
    // Runs after each read on everything received so far. Headers still arriving count as an error
    // here, which simply means "read on".
    const Head head = ReadHead(raw);
    if (!head.error.empty()) {
        return false;
    }
    const std::string_view body = raw.substr(head.bodyStart);
    if (head.chunked) {
        // The last chunk is either the entire body or follows the "\r\n" that closes the chunk
        // before it. Asking for that "\r\n" keeps the size line of a 10-byte chunk whose data
        // begins with "\r\n" from passing as the end, since it too finishes with "0\r\n\r\n".
        return body.substr(0, 5) == "0\r\n\r\n" ||
               (body.size() >= 7 && body.substr(body.size() - 7) == "\r\n0\r\n\r\n");
    }
    // With neither header the answer stays false, and only the server's close ends the body.
    return head.haveLength && body.size() >= head.length;
}

} // namespace

// Fills `out` as it goes, so on false it may be partly written and should be dropped. A missing or
// empty port leaves `out.port` as it was, "80" in a new Url.
bool HttpClient::ParseUrl(std::string_view url, Url& out, std::string& error) {
    constexpr std::string_view scheme = "http://";
    if (Runtime::Ascii::ToLower(url.substr(0, 8)) == "https://") {
        error = "https is not supported (no TLS in this client): use http:// or a file: path";
        return false;
    }
    if (url.size() < scheme.size() || Runtime::Ascii::ToLower(url.substr(0, scheme.size())) != scheme) {
        error = "not an http:// address";
        return false;
    }
    std::string_view rest = url.substr(scheme.size());
    const auto slash = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, slash);
    std::string_view target = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
    if (const auto hash = target.find('#'); hash != std::string_view::npos) {
        target = target.substr(0, hash);
    }
    if (target.empty() || target.front() != '/') {
        out.target = "/" + std::string(target);
    } else {
        out.target = std::string(target);
    }
    if (authority.find('@') != std::string_view::npos) {
        error = "user names in the address are not supported";
        return false;
    }
    std::string_view host = authority;
    std::string_view port;
    // An IPv6 address contains colons itself, so its port can be found only after the bracket.
    // "[::1]:8080" has its bracket at 4, giving host "::1" and port "8080". The host is kept
    // without brackets, as getaddrinfo expects.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            error = "unterminated [IPv6] host";
            return false;
        }
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                error = "unexpected text after the [IPv6] host";
                return false;
            }
            port = after.substr(1);
        }
    } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) {
        error = "no host in the address";
        return false;
    }
    if (!port.empty()) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (ec != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535) {
            error = "bad port '" + std::string(port) + "'";
            return false;
        }
        // Writing the number back drops leading zeros, so "0080" becomes "80" and matches the
        // default-port test in Get.
        out.port = std::to_string(value);
    }
    // The target goes into the request line as it is, where a space or line break would end it
    // early. The cast keeps bytes above 127 from looking negative, and so smaller than a space,
    // where char is signed.
    for (const char c : out.target) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            error = "spaces or control characters in the path";
            return false;
        }
    }
    out.host = std::string(host);
    return true;
}

HttpClient::Response HttpClient::ParseResponse(std::string_view raw) {
    Response r;
    const Head head = ReadHead(raw);
    r.status = head.status;
    if (!head.error.empty()) {
        r.error = head.error;
        return r;
    }
    // Any status but 200 is an error, with the status kept for the caller and the body left empty.
    if (r.status != 200) {
        r.error = "HTTP status " + std::to_string(r.status);
        return r;
    }
    const std::string_view rest = raw.substr(head.bodyStart);
    // Chunked framing is tested first, so it wins over a Content-Length sent along with it.
    if (head.chunked) {
        if (!DecodeChunked(rest, r.body)) {
            // Chunks decoded before the fault are thrown away, so a failed response carries no
            // partial body.
            r.body.clear();
            r.error = "the chunked body is malformed or incomplete";
        }
        return r;
    }
    if (head.haveLength) {
        if (rest.size() < head.length) {
            r.error = "the body is shorter than its Content-Length";
            return r;
        }
        // Bytes past the stated length are ignored.
        r.body = std::string(rest.substr(0, head.length));
        return r;
    }
    r.body = std::string(rest);
    return r;
}

HttpClient::Response HttpClient::Get(const std::string& url, std::chrono::milliseconds timeout) {
    Response r;
    Url parsed;
    if (!ParseUrl(url, parsed, r.error)) {
        return r;
    }
    // The clock starts before the name lookup, so a slow lookup leaves less time for the later
    // steps even though it cannot be cut short.
    const auto deadline = SteadyClock::now() + timeout;
    const int fd = Connect(parsed, deadline, r.error);
    if (fd < 0) {
        return r;
    }
    Socket socket(fd);
    const bool defaultPort = parsed.port == "80";
    // ParseUrl removed the brackets of an IPv6 host and the Host header needs them back: "::1"
    // with port 8080 is sent as "[::1]:8080". Port 80 is left out.
    const std::string hostHeader = (parsed.host.find(':') != std::string::npos ? "[" + parsed.host + "]" : parsed.host) +
                                   (defaultPort ? "" : ":" + parsed.port);
    const std::string request = "GET " + parsed.target + " HTTP/1.1\r\nHost: " + hostHeader +
                                "\r\nAccept: application/json\r\nUser-Agent: Karvo-RemoteConfig/1\r\nConnection: close\r\n\r\n";
    if (!SendAll(socket.fd(), request, deadline)) {
        r.error = Remaining(deadline) == 0 ? "timed out sending the request" : "the connection closed while sending";
        return r;
    }
    std::string raw;
    char buffer[16384];
    for (;;) {
        if (!WaitFor(socket.fd(), POLLIN, deadline)) {
            r.error = "timed out waiting for the response";
            return r;
        }
        const ssize_t n = ::recv(socket.fd(), buffer, sizeof(buffer), 0);
        // The server has closed its side. Whether enough had arrived is left to ParseResponse.
        if (n == 0) {
            break;
        }
        if (n < 0) {
            // Readiness can prove false on a non-blocking socket, so these cases go back to
            // waiting under the same deadline.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
                continue;
            }
            r.error = std::string("the connection failed while reading (") + std::strerror(errno) + ")";
            return r;
        }
        raw.append(buffer, static_cast<std::size_t>(n));
        // Tested after the append, so `raw` can pass the limit of 1,064,960 bytes by at most one
        // buffer before reading stops.
        if (raw.size() > kMaxResponseBytes) {
            r.error = "the response is larger than " + std::to_string(kMaxResponseBytes) + " bytes";
            return r;
        }
        if (Complete(raw)) {
            break;
        }
    }
    return ParseResponse(raw);
}

} // namespace Karvo::Sdk
