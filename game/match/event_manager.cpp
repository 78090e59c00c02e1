/*
 * Keeps a list of listeners per event and calls them synchronously. Dispatch walks a copy of the
 * list whose entries are shared with the stored one, so a flag set on an entry is seen in both.
 * Lists may end up empty, but their map entries stay.
 */
#include "game/match/event_manager.h"

#include <algorithm>
#include <string>

#include "runtime/core/log.h"

namespace Engine::Manager {

void EventManager::Add(MyEventID id, Listener listener) {
    _events[id].push_back(std::make_shared<Listener>(std::move(listener)));
}

void EventManager::Remove(MyEventID id, const Listener& listener) {
    auto it = _events.find(id);
    if (it == _events.end()) {
        return;
    }
    auto& list = it->second;
    std::erase_if(list, [&](const std::shared_ptr<Listener>& entry) {
        if (entry->SameAs(listener)) {
            // Erasing alone would not reach a dispatch already walking its copy; the flag makes it
            // skip this listener.
            entry->removed = true;
            return true;
        }
        return false;
    });
}

std::size_t EventManager::ListenerCount(MyEventID id) const {
    auto it = _events.find(id);
    return it == _events.end() ? 0 : it->second.size();
}

void EventManager::DispatcherListener(MyEventID id) {
    auto it = _events.find(id);
    if (it == _events.end()) {
        return;
    }
    // A copy: listeners may add or remove listeners (of this id too) while they run.
    const std::vector<std::shared_ptr<Listener>> snapshot = it->second;
    bool sawDestroyed = false;
    for (const auto& listener : snapshot) {
        if (listener->removed) {
            continue;
        }
        if (listener->life && !listener->life->alive) {
            listener->removed = true;
            sawDestroyed = true;
            continue;
        }
        listener->call(listener->owner, listener->method);
    }
    if (sawDestroyed) {
        // The iterator is still valid here even if a listener added new events: inserting into a
        // std::map moves no entries, and none are erased.
        std::erase_if(it->second, [](const std::shared_ptr<Listener>& entry) { return entry->removed; });
        Runtime::Log::Warning("EventManager:DispatcherListener:id = " + std::to_string(static_cast<int>(id)) +
                              ":a destroyed listener was still subscribed and has been dropped");
    }
}

} // namespace Engine::Manager
