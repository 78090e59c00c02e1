/*
 * Gives tasks their failure logging, a timed wait on the engine's timers and an in-order wait for
 * several tasks.
 */
#include "services/task_extensions.h"

#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"

namespace Quill {

void Detail::LogFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Runtime::Log::Error(e.what());
        if (const std::string trace = Runtime::StackTraceOf(e); !trace.empty()) {
            Runtime::Log::Error(trace);
        }
    } catch (...) {
        Runtime::Log::Error("Unknown failure");
        Runtime::Log::Error("  (no trace recorded for a non-standard exception)");
    }
}

Task<void> Delay(int milliseconds) {
    TaskSource<void> done;
    // The callback's copy of the source keeps it alive; 250 ms becomes 0.25 s.
    Runtime::GameLoop::Current().timers().After(milliseconds / 1000.0, Runtime::TimeKind::Unscaled,
                                              [done]() mutable { done.TrySetResult(); });
    return done.task();
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    // A failed task rethrows here and ends the loop, so later tasks may still be running.
    for (auto& t : tasks) {
        co_await t;
    }
}

} // namespace Quill
