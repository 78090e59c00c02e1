#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/async_operation.h"
#include "runtime/core/ref.h"
#include "runtime/core/time.h"

namespace Runtime {

class Component;
struct Clock;

/// Waits until the next frame's routine pass.
struct NextFrame {};
/// Waits for seconds of game time.
struct WaitForSeconds {
    double seconds;
};
/// Waits for seconds of unscaled time.
struct WaitForSecondsRealtime {
    double seconds;
};
/// Waits until the predicate holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> predicate;
};

/// A per-frame procedure written as a coroutine: `co_await NextFrame{}`, `co_await WaitForSeconds{0.5}`,
/// `co_await operation` (an AsyncOperationPtr). Runs to its first wait when started.
class Routine {
public:
    struct promise_type {
        std::function<bool(const Clock&)> ready;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Wait {
            promise_type* self;
            std::function<bool(const Clock&)> condition;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) { self->ready = std::move(condition); }
            void await_resume() const noexcept {}
        };
        Wait await_transform(NextFrame);
        Wait await_transform(WaitForSeconds wait);
        Wait await_transform(WaitForSecondsRealtime wait);
        Wait await_transform(WaitUntil wait);
        Wait await_transform(AsyncOperationPtr operation);

        // Start times are read from the clock at the await; set by the runner before each resume.
        const Clock* clock = nullptr;
    };

    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend class RoutineRunner;
    explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
    std::coroutine_handle<promise_type> _handle;
};

/// Advances routines once per frame; a routine stops when its owner is disabled or destroyed.
class RoutineRunner {
public:
    explicit RoutineRunner(const Clock& clock) : _clock(&clock) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Runs the routine to its first wait and keeps it if it is not finished. Returns an id.
    int Start(Component& owner, Routine routine);
    void Stop(int id);
    /// Resumes every routine whose wait is over (routines started during the pass wait for the next).
    void Step();
    void Clear();
    std::size_t running() const { return _routines.size(); }

private:
    struct Entry {
        int id;
        Ref<Component> owner;
        std::coroutine_handle<Routine::promise_type> handle;
    };
    /// Resumes once; false when the routine is finished or failed (then it is destroyed).
    bool Resume(Entry& entry);

    const Clock* _clock;
    std::vector<Entry> _routines;
    std::vector<int> _stepIds; // Step's snapshot, kept so a frame allocates nothing
    int _next = 1;
};

} // namespace Runtime
