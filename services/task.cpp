#include "services/task.h"

#include "services/thread.h"

namespace Quill::Detail {

StateBase::~StateBase() {
    // A done state has no waiters left; an abandoned one destroyed them already.
    for (auto h : _waiters) {
        h.destroy();
    }
}

void StateBase::Finish() {
    _done = true;
    auto waiters = std::move(_waiters);
    _waiters.clear();
    if (waiters.empty()) {
        return;
    }
    if (Thread::IsInitialized() && !Thread::IsMainThread()) {
        // Completed off the main thread: hand the resumptions to the next frame's drain.
        Thread::RunOnLibraryThread([waiters] {
            for (auto h : waiters) {
                h.resume();
            }
        });
        return;
    }
    for (auto h : waiters) {
        h.resume();
    }
}

void StateBase::Abandon() {
    if (_done) {
        return;
    }
    _done = true;
    _error = std::make_exception_ptr(TaskCanceledError("The task was abandoned before it completed."));
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto h : waiters) {
        h.destroy();
    }
}

} // namespace Quill::Detail
