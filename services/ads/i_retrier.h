#pragma once
#include <functional>

#include "services/task.h"

namespace Quill {

/// Repeats an attempt on a schedule until it succeeds or is stopped.
class IRetrier {
public:
    /// One attempt; yields whether it succeeded.
    using Processor = std::function<Task<bool>()>;

    virtual ~IRetrier() = default;
    /// Runs attempts until one succeeds or Stop is called; a call while a run is under way
    /// returns at once.
    virtual Task<void> Process(Processor processor) = 0;
    virtual void Stop() = 0;
    /// Seconds until the next attempt of a run that is waiting; negative when none waits.
    virtual double SecondsUntilRetry() const { return -1.0; }
};

} // namespace Quill
