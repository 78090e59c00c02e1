#pragma once
#include <functional>

#include "runtime/core/routine.h"

namespace Quill {

/// Moves work onto the main thread.
class IDispatcher {
public:
    virtual ~IDispatcher() = default;
    /// Any thread: queues `action` for the next frame's drain.
    virtual void Dispatch(std::function<void()> action) = 0;
    /// Main thread: starts `routine` now on the dispatcher's own object.
    virtual void Dispatch(Runtime::Routine routine) = 0;
};

} // namespace Quill
