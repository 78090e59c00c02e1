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
    std::vector<Entry> due;
    auto isDue = [this](const Entry& e) {
        return (e.bound && !e.owner->alive) || e.due <= _clock->Now(e.kind) + kEpsilon;
    };
    auto split = std::stable_partition(_timers.begin(), _timers.end(), [&](const Entry& e) { return !isDue(e); });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(_timers.end()));
    _timers.erase(split, _timers.end());
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
    for (Entry& e : due) {
        if (e.bound && !e.owner->alive) {
            continue;
        }
        try {
            e.callback();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in a timer callback: ") + ex.what());
        }
    }
}

void TimerQueue::Clear() {
    // Move out first: destroying a callback may cancel or add timers.
    std::vector<Entry> dropped;
    dropped.swap(_timers);
    dropped.clear();
}

} // namespace Runtime
