#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "runtime/core/async_operation.h"
#include "runtime/core/errors.h"
#include "services/thread.h"

namespace Quill {

/// Completion of an engine operation, awaitable from a task (IsCompleted / OnCompleted / GetResult).
template <class T>
class SimpleRoutineAwaiter {
public:
    SimpleRoutineAwaiter() : _core(std::make_shared<Core>()) {}

    bool IsCompleted() const { return _core->completed; }
    /// Runs `continuation` (through RunOnLibraryThread) when completed; at once if already.
    void OnCompleted(std::function<void()> continuation) {
        if (_core->completed) {
            Thread::RunOnLibraryThread(std::move(continuation));
            return;
        }
        _core->continuation = std::move(continuation);
    }
    /// Rethrows a stored failure, else the result.
    T GetResult() const {
        if (_core->exception) {
            std::rethrow_exception(_core->exception);
        }
        return _core->result;
    }
    void Complete(T result, std::exception_ptr exception) {
        _core->completed = true;
        _core->result = std::move(result);
        _core->exception = std::move(exception);
        if (auto c = std::move(_core->continuation)) {
            _core->continuation = nullptr;
            Thread::RunOnLibraryThread(std::move(c));
        }
    }

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> h) {
        OnCompleted([h] { h.resume(); });
    }
    T await_resume() const { return GetResult(); }

private:
    struct Core {
        bool completed = false;
        T result{};
        std::exception_ptr exception;
        std::function<void()> continuation;
    };
    std::shared_ptr<Core> _core;
};

/// Lets tasks await engine asynchronous operations.
class RoutineAwaitExtensions {
public:
    /// Awaiter whose result is the operation itself, completed once the operation is done. A
    /// failed operation (its error set) completes the awaiter with that failure.
    static SimpleRoutineAwaiter<Runtime::AsyncOperationPtr> GetAwaiter(Runtime::AsyncOperationPtr operation);
};

} // namespace Quill
