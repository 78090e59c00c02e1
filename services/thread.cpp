/*
 * Keeps one process-wide state that ties the main thread's id to a dispatcher object and moves
 * work towards it. Work sent from the main thread runs on the spot, while work from another thread
 * goes through the dispatcher. Initialize must come first, as it fills in the id, the dispatcher
 * and the two functions that RunOnLibraryThread relies on. The native callbacks take their actions
 * from two separate queues, each under its own lock.
 */
#include "services/thread.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "services/main_thread_dispatcher.h"
#include "services/native/native_bindings.h"

namespace Quill {
namespace {

/// A lock for the two native queues: held only while one action is taken out.
class SpinLock {
public:
    void lock() {
        // Acquire here pairs with the release in unlock, so the next holder sees the queue as the
        // last one left it. The lock is not recursive: taking it twice on one thread spins
        // forever.
        while (_flag.test_and_set(std::memory_order_acquire)) {
        }
    }
    void unlock() { _flag.clear(std::memory_order_release); }

private:
    std::atomic_flag _flag = ATOMIC_FLAG_INIT;
};

class NativeCallbacks : public Internal::IThreadCallback {
public:
    void runOnMainThreadCallback() override { Thread::RunOnMainThreadCallback(); }
    void runOnMainThreadDelayedCallback(int key) override { Thread::RunOnMainThreadDelayedCallback(key); }
};

struct ThreadState {
    std::atomic<int> mainThreadId{-1};
    Runtime::Ref<MainThreadDispatcher> dispatcher;
    std::function<bool()> libraryThreadChecker;
    std::function<bool(std::function<void()>)> libraryThreadExecuter;
    std::deque<std::function<void()>> instantQueue;
    SpinLock instantLock;
    std::map<int, std::function<void()>> delayedQueue;
    SpinLock delayedLock;
    NativeCallbacks callbacks;

    ThreadState() {
        // Class initialisation: hand the native thread helper our two callbacks.
        if (auto* helper = Internal::NativeBindings::threadHelper()) {
            helper->Initialize(callbacks);
        }
    }
};

ThreadState& State() {
    // Built on first use, so the native helper gets the callbacks when any of these methods first
    // touches the state.
    static ThreadState s;
    return s;
}

std::atomic<int> g_nextThreadId{0};

} // namespace

int Thread::GetCurrentThreadId() {
    // Numbered once per thread, on its first call: the first thread to ask gets 0, the next 1. Ids
    // are therefore never negative at the start, which lets -1 stand for no main thread yet.
    thread_local const int id = g_nextThreadId++;
    return id;
}

void Thread::Initialize() {
    ThreadState& s = State();
    s.mainThreadId = GetCurrentThreadId();
    auto& object = Runtime::GameObject::Create("Quill Main Thread Dispatcher");
    Runtime::GameLoop::Current().scenes().DontDestroyOnLoad(object);
    s.dispatcher = Runtime::Ref<MainThreadDispatcher>(object.AddComponent<MainThreadDispatcher>());
    s.libraryThreadChecker = [] { return GetCurrentThreadId() == State().mainThreadId; };
    // Reads the state at call time instead of capturing it, so a later Initialize also redirects
    // calls to the new dispatcher.
    s.libraryThreadExecuter = [](std::function<void()> action) {
        if (State().libraryThreadChecker()) {
            action();
            return true;
        }
        if (MainThreadDispatcher* d = State().dispatcher.get()) {
            d->Dispatch(std::move(action));
        } else {
            Runtime::Log::Warning("Thread: the dispatcher is gone; an action from a worker thread was dropped.");
        }
        // False says only that the action did not run during this call.
        return false;
    };
}

bool Thread::IsInitialized() { return State().mainThreadId >= 0; }

bool Thread::IsMainThread() { return IsInitialized() && GetCurrentThreadId() == State().mainThreadId; }

bool Thread::RunOnLibraryThread(std::function<void()> action) {
    ThreadState& s = State();
    if (!s.libraryThreadExecuter) {
        throw Runtime::Error("Thread.RunOnLibraryThread called before Thread.Initialize.");
    }
    return s.libraryThreadExecuter(std::move(action));
}

void Thread::Dispatch(Runtime::Routine routine) {
    MainThreadDispatcher* d = State().dispatcher.get();
    if (d == nullptr) {
        throw Runtime::Error("Thread.Dispatch called without a dispatcher; call Thread.Initialize first.");
    }
    d->Dispatch(std::move(routine));
}

IDispatcher* Thread::dispatcher() { return State().dispatcher.get(); }

void Thread::RunOnMainThreadCallback() {
    ThreadState& s = State();
    std::function<void()> action;
    {
        std::lock_guard guard(s.instantLock);
        if (s.instantQueue.empty()) {
            return;
        }
        // Moved out under the lock but run after it is released, so an action that takes the same
        // lock does not spin on itself.
        action = std::move(s.instantQueue.front());
        s.instantQueue.pop_front();
    }
    action();
}

void Thread::RunOnMainThreadDelayedCallback(int key) {
    ThreadState& s = State();
    std::function<void()> action;
    {
        std::lock_guard guard(s.delayedLock);
        auto it = s.delayedQueue.find(key);
        if (it == s.delayedQueue.end()) {
            return;
        }
        action = std::move(it->second);
        // Erased before the run, so a second call with the same key finds nothing, even from
        // inside the action.
        s.delayedQueue.erase(it);
    }
    action();
}

} // namespace Quill
