#pragma once
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "game/match/my_event_id.h"
#include "runtime/core/object.h"

namespace Engine::Manager {

/// The game's event bus: payload-free events, each with an ordered list of listeners. A listener
/// is an owner and one of its parameterless methods; the same owner and method are the same
/// listener. Outlives every scene, so scene objects remove their listeners when destroyed.
/// Main thread only.
class EventManager {
public:
    EventManager() = default;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    /// Appends `owner.*method` to `id`'s list (creating the entry); adding it twice calls it twice.
    template <class T>
    void AddListener(MyEventID id, T& owner, void (T::*method)()) {
        Add(id, MakeListener(owner, method));
    }

    /// Takes every registration of `owner.*method` out of `id`'s list; nothing when there is none.
    template <class T>
    void RemoveListener(MyEventID id, T& owner, void (T::*method)()) {
        Remove(id, MakeListener(owner, method));
    }

    /// Calls `id`'s listeners in the order they were added, before returning. A listener added
    /// during the dispatch waits for the next one; one removed during it is not called.
    /// A listener whose owner (an engine object) was destroyed without removing it is skipped,
    /// dropped and reported. A failure thrown by a listener reaches the sender.
    void DispatcherListener(MyEventID id);

    /// Whether `id` ever had a listener (entries stay once created).
    bool HasEntry(MyEventID id) const { return _events.count(id) != 0; }
    /// Registrations on `id`'s list now.
    std::size_t ListenerCount(MyEventID id) const;

private:
    using Call = void (*)(void* owner, const unsigned char* method);
    static constexpr std::size_t kMethodSize = 2 * sizeof(void*);

    struct Listener {
        void* owner = nullptr;
        /// One per owner class, so equal calls mean equal owner classes and the method bytes compare.
        Call call = nullptr;
        unsigned char method[kMethodSize] = {};
        /// Set for engine objects: tells a destroyed owner from a live one.
        std::shared_ptr<Runtime::LifeToken> life;
        bool removed = false;

        bool SameAs(const Listener& other) const {
            return owner == other.owner && call == other.call && std::memcmp(method, other.method, kMethodSize) == 0;
        }
    };

    template <class T>
    static Listener MakeListener(T& owner, void (T::*method)()) {
        using Method = void (T::*)();
        static_assert(sizeof(Method) <= kMethodSize, "member function pointer larger than expected");
        Listener listener;
        listener.owner = &owner;
        listener.call = [](void* target, const unsigned char* bytes) {
            Method m{};
            std::memcpy(&m, bytes, sizeof(Method));
            (static_cast<T*>(target)->*m)();
        };
        std::memcpy(listener.method, &method, sizeof(Method));
        if constexpr (std::is_base_of_v<Runtime::Object, T>) {
            listener.life = owner.lifeToken();
        }
        return listener;
    }

    void Add(MyEventID id, Listener listener);
    void Remove(MyEventID id, const Listener& listener);

    /// Registrations are shared so a dispatch in progress sees removals made during it.
    std::map<MyEventID, std::vector<std::shared_ptr<Listener>>> _events;
};

} // namespace Engine::Manager
