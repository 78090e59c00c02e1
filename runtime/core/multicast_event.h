#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Runtime {

/// A multicast event: handlers connected in an object's template (persistent) plus listeners
/// added at run time. Invoke calls persistent connections first, then listeners, each in the
/// order added, over a copy, so handlers may add or remove listeners while it runs (a removed
/// one still runs in the current call). Main thread only.
template <class... Args>
class MulticastEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// A connection stored in the template; RemoveAllListeners leaves it. Returns its id.
    int AddPersistentListener(Handler handler) { return Add(_persistent, std::move(handler)); }
    /// A run-time listener; returns an id for RemoveListener. Empty handlers are ignored (id 0).
    int AddListener(Handler handler) { return Add(_listeners, std::move(handler)); }
    /// Removes the run-time listener or persistent connection with `id`; unknown ids do nothing.
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
        std::erase_if(_persistent, [id](const Entry& e) { return e.id == id; });
    }
    /// Removes every run-time listener; persistent connections stay.
    void RemoveAllListeners() { _listeners.clear(); }

    /// Run-time listeners now connected.
    int listenerCount() const { return static_cast<int>(_listeners.size()); }
    /// Persistent connections now connected.
    int persistentCount() const { return static_cast<int>(_persistent.size()); }

    /// Calls every handler with `args`.
    void Invoke(Args... args) const {
        if (_persistent.empty() && _listeners.empty()) {
            return;
        }
        std::vector<Entry> copy;
        copy.reserve(_persistent.size() + _listeners.size());
        copy.insert(copy.end(), _persistent.begin(), _persistent.end());
        copy.insert(copy.end(), _listeners.begin(), _listeners.end());
        for (const Entry& e : copy) {
            e.handler(args...);
        }
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    int Add(std::vector<Entry>& into, Handler handler) {
        if (!handler) {
            return 0;
        }
        into.push_back({++_next, std::move(handler)});
        return _next;
    }

    std::vector<Entry> _persistent;
    std::vector<Entry> _listeners;
    int _next = 0;
};

} // namespace Runtime
