#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace KarvoTest {

/// A one-thread HTTP server on 127.0.0.1 (an ephemeral port) that answers every request with the
/// same raw bytes. While held, it accepts and reads requests but keeps the answer back, so a test
/// can play a slow or silent network. Every wait is bounded; the destructor releases and joins.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::string rawResponse) : _response(std::move(rawResponse)) {
        _listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (_listen < 0 || ::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(_listen, 8) != 0 || ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
            return;
        }
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        _stop = true;
        Release();
        if (_thread.joinable()) {
            _thread.join();
        }
        if (_listen >= 0) {
            ::close(_listen);
        }
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    /// A 200 response with a JSON body and its Content-Length.
    static std::string Ok(const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\n\r\n" + body;
    }

    std::string Url(const std::string& path = "/config") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    /// Keeps answers back until Release (or the destructor).
    void Hold() {
        std::lock_guard lock(_mutex);
        _held = true;
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _held = false;
        }
        _changed.notify_all();
    }

    /// Request heads received so far (request line and headers).
    std::vector<std::string> requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }

private:
    void Serve() {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            const int client = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                continue;
            }
            std::string head = ReadHead(client);
            {
                std::unique_lock lock(_mutex);
                _requests.push_back(head);
                // Bounded even if nobody releases: a forgotten hold must not hang the suite.
                _changed.wait_for(lock, std::chrono::seconds(10), [this] { return !_held; });
            }
            std::string_view rest = _response;
            while (!rest.empty()) {
                const ssize_t n = ::send(client, rest.data(), rest.size(), MSG_NOSIGNAL);
                if (n <= 0) {
                    break;
                }
                rest.remove_prefix(static_cast<std::size_t>(n));
            }
            ::close(client);
        }
    }

    static std::string ReadHead(int client) {
        std::string head;
        char buffer[1024];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) {
                continue;
            }
            const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                break;
            }
            head.append(buffer, static_cast<std::size_t>(n));
        }
        return head;
    }

    std::string _response;
    int _listen = -1;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _held = false;
    std::vector<std::string> _requests;
};

} // namespace KarvoTest
