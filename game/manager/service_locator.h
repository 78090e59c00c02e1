#pragma once
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "runtime/core/errors.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/type_name.h"

namespace Karvo::Manager {

/// The game's registry: managers and self-registering popups, keyed by the class they were
/// added as (the type argument, not the object's run-time type). Main thread only.
class ServiceLocator {
public:
    /// Adds `service` under T unless T is taken ("Service already added." and the first stays).
    template <class T>
    static std::shared_ptr<T> AddService(std::shared_ptr<T> service) {
        Add<T>(Entry{service, nullptr});
        return service;
    }
    /// Adds a scene object (an engine object, or an interface of one) that registers itself. The
    /// registry does not own it: once the object is destroyed its entry reads as absent, whether
    /// or not it removed itself. Anything else is refused with a failure.
    template <class T>
    static T* AddService(T* sceneObject) {
        static_assert(std::is_polymorphic_v<T>, "scene objects are engine objects");
        if (sceneObject == nullptr) {
            Add<T>(Entry{nullptr, nullptr});
            return sceneObject;
        }
        const auto* object = dynamic_cast<const Runtime::Object*>(sceneObject);
        if (object == nullptr) {
            throw Runtime::Error("Only scene objects are added by pointer: " + Runtime::FullTypeName<T>());
        }
        Add<T>(Entry{std::shared_ptr<T>(std::shared_ptr<void>{}, sceneObject), object->lifeToken()});
        return sceneObject;
    }

    /// The object under T; a NullReferenceError "Service <T> not available <reason>" when absent.
    template <class T>
    static std::shared_ptr<T> GetService() {
        auto it = Find(std::type_index(typeid(T)));
        if (it == Services().end()) {
            const std::string name = Runtime::FullTypeName<T>();
            throw Runtime::NullReferenceError("Service " + name + " not available The given key '" + name +
                                              "' was not present in the dictionary.");
        }
        return std::static_pointer_cast<T>(it->second.service);
    }

    /// Removes T's entry only when it holds `service`.
    template <class T>
    static void RemoveService(const T* service) {
        auto it = Find(std::type_index(typeid(T)));
        if (it != Services().end() && it->second.service.get() == static_cast<const void*>(service)) {
            Services().erase(it);
        }
    }

    template <class T>
    static bool ServiceAvailable() {
        return Find(std::type_index(typeid(T))) != Services().end();
    }

    /// Saves the game records together (one transaction): the data record, then the level record.
    static void SaveGame();

    /// Empties the registry (process teardown, tests).
    static void Reset() { Services().clear(); }
    /// Entries whose objects still exist.
    static std::size_t count();

private:
    struct Entry {
        std::shared_ptr<void> service;
        /// A scene object's liveness; null for services the registry owns.
        std::shared_ptr<Runtime::LifeToken> life;
    };
    using Map = std::map<std::type_index, Entry>;

    template <class T>
    static void Add(Entry entry) {
        const std::type_index key(typeid(T));
        if (Find(key) != Services().end()) {
            Runtime::Log::Warning("Service already added.");
            return;
        }
        Services().emplace(key, std::move(entry));
    }
    /// The live entry under `key`; an entry whose scene object is gone is dropped on the way.
    static Map::iterator Find(std::type_index key);
    static Map& Services();
};

} // namespace Karvo::Manager
