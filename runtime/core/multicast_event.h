#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Runtime {

/// A multicast event: handlers connected in an object's template (persistent) plus listeners
/// added at run time. Invoke calls persistent connections first, then listeners, each in the
/// order added, as they were when the call began, so handlers may add or remove listeners while
/// it runs (a removed one still runs in the current call). Main thread only.
template <class... Args>
class MulticastEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// A connection stored in the template; RemoveAllListeners leaves it. Returns its id.
    int AddPersistentListener(Handler handler) { return Add(true, std::move(handler)); }
    /// A run-time listener; returns an id for RemoveListener. Empty handlers are ignored (id 0).
    int AddListener(Handler handler) { return Add(false, std::move(handler)); }
    /// Removes the run-time listener or persistent connection with `id`; unknown ids do nothing.
    void RemoveListener(int id) {
        if (!_state) {
            return;
        }
        auto has = [id](const Entry& e) { return e.id == id; };
        if (std::none_of(_state->listeners.begin(), _state->listeners.end(), has) &&
            std::none_of(_state->persistent.begin(), _state->persistent.end(), has)) {
            return;
        }
        State& s = Writable();
        std::erase_if(s.listeners, has);
        std::erase_if(s.persistent, has);
    }
    /// Removes every run-time listener; persistent connections stay.
    void RemoveAllListeners() {
        if (_state && !_state->listeners.empty()) {
            Writable().listeners.clear();
        }
    }

    /// Run-time listeners now connected.
    int listenerCount() const { return _state ? static_cast<int>(_state->listeners.size()) : 0; }
    /// Persistent connections now connected.
    int persistentCount() const { return _state ? static_cast<int>(_state->persistent.size()) : 0; }

    /// Calls every handler with `args`.
    void Invoke(Args... args) const {
        if (!_state) {
            return;
        }
        // Holding the state pins it: a change made by a handler copies it first (copy on write),
        // so this call runs the lists as they were, with no copy when nothing changes.
        const std::shared_ptr<const State> state = _state;
        for (const Entry& e : state->persistent) {
            e.handler(args...);
        }
        for (const Entry& e : state->listeners) {
            e.handler(args...);
        }
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    struct State {
        std::vector<Entry> persistent;
        std::vector<Entry> listeners;
    };

    /// The state, copied first when a running Invoke (or a copy of this event) shares it.
    State& Writable() {
        if (!_state) {
            _state = std::make_shared<State>();
        } else if (_state.use_count() > 1) {
            _state = std::make_shared<State>(*_state);
        }
        return *_state;
    }
    int Add(bool persistent, Handler handler) {
        if (!handler) {
            return 0;
        }
        State& s = Writable();
        (persistent ? s.persistent : s.listeners).push_back({++_next, std::move(handler)});
        return _next;
    }

    std::shared_ptr<State> _state;
    int _next = 0;
};

} // namespace Runtime
