/*
 * Runs completion callbacks once, in the order added, or at once when the operation is already
 * done.
 */
#include "runtime/core/async_operation.h"

namespace Runtime {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (_done) {
        callback();
        return;
    }
    _callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete(std::string error) {
    if (_done) {
        return;
    }
    _done = true;
    _error = std::move(error);
    // Moved out first, so a callback may call OnCompleted without disturbing this loop.
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& cb : callbacks) {
        cb();
    }
}

} // namespace Runtime
