#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Runtime {

/// Progress of an engine operation that completes in a later frame (a scene load).
class AsyncOperation {
public:
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0F : _progress; }
    /// Empty on success; the reason otherwise.
    const std::string& error() const { return _error; }

    /// Runs `callback` on completion (at once when already done).
    void OnCompleted(std::function<void()> callback);

    // Loop-facing.
    void SetProgress(float p) { _progress = p; }
    void Complete(std::string error = {});

private:
    bool _done = false;
    float _progress = 0.0F;
    std::string _error;
    std::vector<std::function<void()>> _callbacks;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

} // namespace Runtime
