#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "runtime/core/async_operation.h"
#include "runtime/core/errors.h"
#include "runtime/io/resource_request.h"
#include "services/task.h"
#include "services/task_extensions.h"

namespace Quill {

/// The waiting side of an engine operation, awaitable from a task (IsCompleted / OnCompleted /
/// GetResult). The routine that watches the operation holds the producing side: if that routine
/// is dropped (the engine shuts down), the waiting coroutine is released rather than leaked.
template <class T>
class SimpleRoutineAwaiter {
public:
    explicit SimpleRoutineAwaiter(Task<T> completion) : _completion(std::move(completion)) {}

    bool IsCompleted() const { return _completion.IsCompleted(); }
    /// Runs `continuation` on the main thread once completed (at once if already).
    void OnCompleted(std::function<void()> continuation) {
        [](Task<T> t, std::function<void()> c) -> Detail::Detached {
            try {
                co_await t;
            } catch (...) {
            }
            c();
        }(_completion, std::move(continuation));
    }
    /// Rethrows a stored failure, else the result.
    T GetResult() const { return _completion.Result(); }

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> h) { _awaiter.emplace(_completion.operator co_await()).await_suspend(h); }
    T await_resume() const { return GetResult(); }

private:
    Task<T> _completion;
    std::optional<Detail::Awaiter<T>> _awaiter;
};

/// Lets tasks await engine asynchronous operations.
class RoutineAwaitExtensions {
public:
    /// Awaiter whose result is `instruction` itself (with its own type: a ResourceRequest stays
    /// one), completed once the operation is done. A failed operation (its error set) completes
    /// the awaiter with that failure, and so does a missing one.
    template <class T>
    static SimpleRoutineAwaiter<std::shared_ptr<T>> GetAwaiterReturnSelf(std::shared_ptr<T> instruction) {
        static_assert(std::is_base_of_v<Runtime::AsyncOperation, T>, "awaits engine operations");
        TaskSource<std::shared_ptr<T>> done;
        SimpleRoutineAwaiter<std::shared_ptr<T>> awaiter(done.task());
        Watch(instruction, [instruction, done](const std::string& error) mutable {
            if (error.empty()) {
                done.TrySetResult(instruction);
            } else {
                done.TrySetException(std::make_exception_ptr(Runtime::Error(error)));
            }
        });
        return awaiter;
    }
    /// GetAwaiterReturnSelf for any engine operation.
    static SimpleRoutineAwaiter<Runtime::AsyncOperationPtr> GetAwaiter(Runtime::AsyncOperationPtr operation);
    /// Awaiter whose result is the request's loaded asset, once the request is done; empty when
    /// the resource was missing or unreadable (that is an answer, not a failure).
    static SimpleRoutineAwaiter<std::shared_ptr<Runtime::Asset>> GetAwaiter(Runtime::ResourceRequestPtr request);

private:
    /// From the main thread, a routine on the dispatcher waits for `operation` and then calls
    /// `finished` with its error (empty on success). If that routine is dropped unfinished (the
    /// engine shuts down), `finished` is destroyed uncalled, which abandons what it completes.
    static void Watch(Runtime::AsyncOperationPtr operation, std::function<void(const std::string& error)> finished);
};

} // namespace Quill
