#pragma once
#include <functional>

#include "runtime/core/routine.h"

namespace Quill {

class IDispatcher;

/// Knows the main thread and moves work onto it.
class Thread {
public:
    /// Records the calling thread as the main one and creates the dispatcher object in the running
    /// engine. Called once by the plugin start-up; calling it again (a new engine) re-binds it.
    static void Initialize();
    static bool IsInitialized();
    /// Small per-process id of the calling thread.
    static int GetCurrentThreadId();
    static bool IsMainThread();
    /// Runs `action` now on the main thread (true) or queues it for the next frame (false).
    static bool RunOnLibraryThread(std::function<void()> action);
    /// Starts a routine on the dispatcher object (main thread).
    static void Dispatch(Runtime::Routine routine);
    static IDispatcher* dispatcher();

    /// The native side's run-now callback: runs the next action of the instant queue, if any.
    static void RunOnMainThreadCallback();
    /// The native side's run-delayed callback: runs and forgets the action stored under `key`, if any.
    static void RunOnMainThreadDelayedCallback(int key);
};

} // namespace Quill
