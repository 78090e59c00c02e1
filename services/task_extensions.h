#pragma once
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "services/task.h"

namespace Quill {

namespace Detail {
/// A coroutine nobody awaits: it frees itself when done.
struct Detached {
    struct promise_type {
        Detached get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
};
/// Writes a failure as error lines: the message, then the stack trace when any frame of it can be named.
void LogFailure(const std::exception_ptr& failure);

template <class T>
Detached ForgetImpl(Task<T> task) {
    try {
        co_await task;
    } catch (const TaskCanceledError&) {
    } catch (...) {
        LogFailure(std::current_exception());
    }
}
} // namespace Detail

class TaskExtensions {
public:
    /// Waits for `task`, then runs `action` (with the result when there is one). A failure of
    /// either becomes the failure of the returned task, and `action` does not run after a failed task.
    template <class F>
    static Task<void> Then(Task<void> task, F action) {
        co_await task;
        action();
    }
    template <class T, class F, class = std::enable_if_t<!std::is_void_v<T>>>
    static Task<void> Then(Task<T> task, F action) {
        action(co_await task);
    }

    /// Detaches `task`; a failure is logged (message, then stack trace). Success or cancellation leave no trace.
    template <class T>
    static void Forget(Task<T> task) {
        Detail::ForgetImpl(std::move(task));
    }
};

/// Completes after `milliseconds` on the running engine's unscaled clock (virtual in headless runs).
Task<void> Delay(int milliseconds);

/// Completes with the index of the first of `tasks` to complete (successfully or not).
template <class T>
Task<std::size_t> WhenAny(std::vector<Task<T>> tasks) {
    TaskSource<std::size_t> first;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        [](Task<T> t, TaskSource<std::size_t> source, std::size_t index) -> Detail::Detached {
            try {
                co_await t;
            } catch (...) {
            }
            source.TrySetResult(index);
        }(tasks[i], first, i);
    }
    return first.task();
}

/// Completes when every task has; fails with the first failure met in order.
Task<void> WhenAll(std::vector<Task<void>> tasks);

} // namespace Quill
