#include "runtime/core/timer_queue.h"

#include <algorithm>

#include "runtime/core/log.h"

namespace Runtime {
namespace {
// Clocks are sums of frame deltas; a timer due "now" must not slip a frame on rounding.
constexpr double kEpsilon = 1e-7;
} // namespace

int TimerQueue::After(double delaySeconds, TimeKind kind, std::function<void()> callback) {
    const int id = _next++;
    _timers.push_back({id, kind, _clock->Now(kind) + delaySeconds, false, nullptr, std::move(callback)});
    return id;
}

int TimerQueue::After(double delaySeconds, TimeKind kind, const Object& owner, std::function<void()> callback) {
    const int id = _next++;
    _timers.push_back({id, kind, _clock->Now(kind) + delaySeconds, true, owner.lifeToken(), std::move(callback)});
    return id;
}

void TimerQueue::Cancel(int id) {
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [id](const Entry& e) { return e.id == id; }),
                  _timers.end());
}

void TimerQueue::RunDue() {
    auto isDue = [this](const Entry& e) {
        return (e.bound && !e.owner->alive) || e.due <= _clock->Now(e.kind) + kEpsilon;
    };
    // The due ones move out, the rest close up in order (std::stable_partition would allocate).
    _due.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        if (isDue(_timers[i])) {
            _due.push_back(std::move(_timers[i]));
        } else if (kept != i) {
            _timers[kept++] = std::move(_timers[i]);
        } else {
            ++kept;
        }
    }
    _timers.erase(_timers.begin() + static_cast<std::ptrdiff_t>(kept), _timers.end());
    // Ids grow with scheduling order, so they keep equal due times in the order they were set.
    std::sort(_due.begin(), _due.end(), [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.id < b.id; });
    for (Entry& e : _due) {
        if (e.bound && !e.owner->alive) {
            continue;
        }
        try {
            e.callback();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in a timer callback: ") + ex.what());
        }
    }
    // What the callbacks held goes now, not at the next call.
    _due.clear();
}

void TimerQueue::Clear() {
    // Move out first: destroying a callback may cancel or add timers.
    std::vector<Entry> dropped;
    dropped.swap(_timers);
    dropped.clear();
}

} // namespace Runtime
