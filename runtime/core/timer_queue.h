#pragma once
#include <functional>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/time.h"

namespace Runtime {

/// One-shot delayed callbacks on game or unscaled time. A timer bound to an owner is dropped
/// silently once the owner is destroyed. Callbacks run in due order (ties in schedule order).
class TimerQueue {
public:
    explicit TimerQueue(const Clock& clock) : _clock(&clock) {}

    /// Runs `callback` once `delaySeconds` have passed on `kind`'s clock. Returns an id for Cancel.
    int After(double delaySeconds, TimeKind kind, std::function<void()> callback);
    int After(double delaySeconds, TimeKind kind, const Object& owner, std::function<void()> callback);
    void Cancel(int id);
    /// Runs every due timer; timers added while running wait for the next call.
    void RunDue();
    /// Drops every pending timer (their callbacks are destroyed unrun).
    void Clear();
    std::size_t pending() const { return _timers.size(); }

private:
    struct Entry {
        int id;
        TimeKind kind;
        double due;
        bool bound;
        std::shared_ptr<LifeToken> owner;
        std::function<void()> callback;
    };

    const Clock* _clock;
    std::vector<Entry> _timers;
    std::vector<Entry> _due; // RunDue's batch, kept so a frame allocates nothing
    int _next = 1;
};

} // namespace Runtime
