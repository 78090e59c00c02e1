/*
 * Drives coroutines frame by frame. Each co_await becomes a condition stored in the promise; Start
 * runs the body to its first await, and Step tests the condition once a pass and resumes the body
 * when it holds. A Routine owns its coroutine frame until Start takes the handle over; from then
 * on the runner must destroy it.
 */
#include "runtime/core/routine.h"

#include <algorithm>

#include "runtime/core/component.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"

namespace Runtime {
namespace {
// Absorbs rounding in summed frame times: ten steps of 0.1 add up to slightly less than 1.0, yet a
// one-second wait should end on the tenth.
constexpr double kEpsilon = 1e-7;
} // namespace

using Promise = Routine::promise_type;

Promise::Wait Promise::await_transform(NextFrame) {
    // Being true at once still costs a frame, because only Step tests it, on its next pass.
    return {this, [](const Clock&) { return true; }};
}

Promise::Wait Promise::await_transform(WaitForSeconds wait) {
    const double due = clock->time + wait.seconds;
    return {this, [due](const Clock& c) { return c.time + kEpsilon >= due; }};
}

Promise::Wait Promise::await_transform(WaitForSecondsRealtime wait) {
    const double due = clock->unscaledTime + wait.seconds;
    return {this, [due](const Clock& c) { return c.unscaledTime + kEpsilon >= due; }};
}

Promise::Wait Promise::await_transform(WaitUntil wait) {
    return {this, [p = std::move(wait.predicate)](const Clock&) { return p(); }};
}

Promise::Wait Promise::await_transform(AsyncOperationPtr operation) {
    // A null operation counts as done, so the routine goes on at the next pass.
    return {this, [op = std::move(operation)](const Clock&) { return !op || op->isDone(); }};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

RoutineRunner::~RoutineRunner() { Clear(); }

bool RoutineRunner::Resume(Entry& entry) {
    auto& promise = entry.handle.promise();
    promise.clock = _clock;
    // The old condition is spent; the next co_await stores a new one.
    promise.ready = nullptr;
    entry.handle.resume();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a routine: ") + e.what());
        } catch (...) {
            Log::Error("Exception in a routine: unknown failure");
        }
        return false;
    }
    return !entry.handle.done();
}

int RoutineRunner::Start(Component& owner, Routine routine) {
    Entry entry{_next++, Ref<Component>(owner), routine._handle};
    // Empties the parameter so that its destructor does not destroy the frame the entry now holds.
    routine._handle = {};
    // With an inactive owner the body never begins; the id returned then matches no entry, and
    // Stop ignores it.
    if (!owner.isActiveAndEnabled() || !Resume(entry)) {
        entry.handle.destroy();
        return entry.id;
    }
    _routines.push_back(entry);
    return entry.id;
}

void RoutineRunner::Stop(int id) {
    auto it = std::find_if(_routines.begin(), _routines.end(), [id](const Entry& e) { return e.id == id; });
    if (it != _routines.end()) {
        auto handle = it->handle;
        // Erase before destroy: destroying the frame runs the destructors of its locals, which may
        // change _routines and invalidate `it`.
        _routines.erase(it);
        handle.destroy();
    }
}

void RoutineRunner::Step() {
    // By id: a resumed routine may start or stop others.
    _stepIds.clear();
    for (const Entry& e : _routines) {
        _stepIds.push_back(e.id);
    }
    for (int id : _stepIds) {
        auto it = std::find_if(_routines.begin(), _routines.end(), [id](const Entry& e) { return e.id == id; });
        if (it == _routines.end()) {
            continue;
        }
        // A copy, because the resumed body may start routines and make _routines reallocate.
        Entry entry = *it;
        Component* owner = entry.owner.get();
        const bool ownerGone = owner == nullptr || !owner->isActiveAndEnabled();
        auto& promise = entry.handle.promise();
        if (!ownerGone && promise.ready && !promise.ready(*_clock)) {
            continue;
        }
        if (ownerGone || !Resume(entry)) {
            Stop(id);
        }
    }
}

void RoutineRunner::Clear() {
    auto routines = std::move(_routines);
    _routines.clear();
    for (auto& e : routines) {
        e.handle.destroy();
    }
}

} // namespace Runtime
