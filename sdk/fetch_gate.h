#pragma once
#include <atomic>
#include <functional>
#include <mutex>

namespace Karvo::Sdk {

/// Cuts remote-configuration workers off from the main thread at shutdown. A worker hands its
/// result over only through Post; once Close has returned no post runs any more, and downloads
/// in flight stop at their next check, so the engine's dispatcher can go while a worker lives.
class FetchGate {
public:
    /// Runs `post` unless the gate is closed; yields whether it ran. Close waits for a running post.
    bool Post(const std::function<void()>& post);
    /// From now on nothing is posted and IsClosed says true. Any thread.
    void Close();
    bool IsClosed() const { return _closed.load(); }

private:
    std::mutex _mutex;
    std::atomic<bool> _closed{false};
};

} // namespace Karvo::Sdk
