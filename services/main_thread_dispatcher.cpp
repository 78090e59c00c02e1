#include "services/main_thread_dispatcher.h"

#include "runtime/core/log.h"
#include "runtime/core/routine.h"

namespace Quill {

void MainThreadDispatcher::Dispatch(std::function<void()> action) {
    std::lock_guard guard(_lock);
    _actions.push_back(std::move(action));
}

void MainThreadDispatcher::Dispatch(Runtime::Routine routine) { StartRoutine(std::move(routine)); }

void MainThreadDispatcher::Update() {
    // The lock is held only to take one action: actions run unlocked, so a native thread is never
    // blocked by game work, and an action may queue more (they run in this same drain).
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard guard(_lock);
            if (_actions.empty()) {
                return;
            }
            action = std::move(_actions.front());
            _actions.pop_front();
        }
        try {
            action();
        } catch (const std::exception& e) {
            Runtime::Log::Error(std::string("Exception in a dispatched action: ") + e.what());
        }
    }
}

} // namespace Quill
