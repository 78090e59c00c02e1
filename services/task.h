#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/core/errors.h"

namespace Quill {

/// The failure of a task whose producer went away before completing it (silent in Forget).
class TaskCanceledError : public Runtime::Error {
public:
    using Error::Error;
};

template <class T = void>
class Task;

namespace Detail {

/// Shared state of a task: result or failure, and the coroutines waiting for it.
class StateBase {
public:
    StateBase() = default;
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;
    ~StateBase();

    bool done() const { return _done; }
    bool faulted() const { return _done && _error != nullptr; }
    const std::exception_ptr& error() const { return _error; }

    void AddWaiter(std::coroutine_handle<> h) { _waiters.push_back(h); }
    void SetError(std::exception_ptr e) { _error = std::move(e); }
    /// Marks done and resumes every waiter on the main thread (at once when already on it).
    void Finish();
    /// The producer is gone without a result: done with TaskCanceledError; waiting coroutines
    /// are destroyed, not resumed (nothing they wait for will come).
    void Abandon();
    void RethrowIfFaulted() const {
        if (_error) {
            std::rethrow_exception(_error);
        }
    }

private:
    bool _done = false;
    std::exception_ptr _error;
    std::vector<std::coroutine_handle<>> _waiters;
};

template <class T>
class State : public StateBase {
public:
    void SetValue(T v) { _value.emplace(std::move(v)); }
    T Get() const {
        RethrowIfFaulted();
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class State<void> : public StateBase {
public:
    void Get() const { RethrowIfFaulted(); }
};

template <class T>
struct PromiseBase {
    std::shared_ptr<State<T>> state = std::make_shared<State<T>>();
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase() {
        if (!state->done()) {
            state->Abandon();
        }
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept {
        state->Finish();
        return {};
    }
    void unhandled_exception() { state->SetError(std::current_exception()); }
};

template <class T>
struct Promise : PromiseBase<T> {
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        this->state->SetValue(T(std::forward<U>(v)));
    }
};

template <>
struct Promise<void> : PromiseBase<void> {
    Task<void> get_return_object();
    void return_void() {}
};

template <class T>
struct Awaiter {
    std::shared_ptr<State<T>> state;
    bool await_ready() const noexcept { return state->done(); }
    void await_suspend(std::coroutine_handle<> h) { state->AddWaiter(h); }
    T await_resume() const { return state->Get(); }
};

} // namespace Detail

/// A C++20 coroutine task. It starts at once (runs to its first wait), may be awaited by any
/// number of coroutines, carries a failure as an exception, and resumes its awaiters on the main
/// thread. Copies share the same task.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::Promise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<Detail::State<T>> state) : _state(std::move(state)) {}

    bool valid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->done(); }
    bool IsFaulted() const { return _state && _state->faulted(); }
    std::exception_ptr Exception() const { return _state ? _state->error() : nullptr; }
    /// The result; rethrows the failure. Only valid once completed.
    T Result() const {
        if (!IsCompleted()) {
            throw Runtime::Error("The task has not completed yet.");
        }
        return _state->Get();
    }
    bool SameAs(const Task& other) const { return _state == other._state; }

    Detail::Awaiter<T> operator co_await() const {
        if (!_state) {
            throw Runtime::Error("Awaiting an empty task.");
        }
        return {_state};
    }

private:
    std::shared_ptr<Detail::State<T>> _state;
};

template <class T>
Task<T> Detail::Promise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> Detail::Promise<void>::get_return_object() { return Task<void>(this->state); }

/// The producing side of a task completed by hand (a pending result). Copies share it; when the
/// last copy goes without completing, the task is abandoned.
template <class T = void>
class TaskSource {
public:
    TaskSource() : _owner(std::make_shared<Owner>()) {}

    Task<T> task() const { return Task<T>(_owner->state); }
    bool done() const { return _owner->state->done(); }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    bool TrySetResult(U value) {
        if (done()) {
            return false;
        }
        _owner->state->SetValue(std::move(value));
        _owner->state->Finish();
        return true;
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    bool TrySetResult() {
        if (done()) {
            return false;
        }
        _owner->state->Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (done()) {
            return false;
        }
        _owner->state->SetError(std::move(e));
        _owner->state->Finish();
        return true;
    }

private:
    struct Owner {
        std::shared_ptr<Detail::State<T>> state = std::make_shared<Detail::State<T>>();
        Owner() = default;
        Owner(const Owner&) = delete;
        Owner& operator=(const Owner&) = delete;
        ~Owner() {
            if (!state->done()) {
                state->Abandon();
            }
        }
    };
    std::shared_ptr<Owner> _owner;
};

/// A completed task.
inline Task<void> CompletedTask() {
    TaskSource<void> s;
    s.TrySetResult();
    return s.task();
}
template <class T>
Task<T> FromResult(T value) {
    TaskSource<T> s;
    s.TrySetResult(std::move(value));
    return s.task();
}

} // namespace Quill
