#pragma once
#include <map>
#include <memory>
#include <typeindex>

#include "runtime/core/errors.h"
#include "runtime/core/log.h"
#include "runtime/core/type_name.h"

namespace Karvo::Manager {

/// The game's registry: managers and self-registering popups, keyed by the class they were
/// added as (the type argument, not the object's run-time type). Main thread only.
class ServiceLocator {
public:
    /// Adds `service` under T unless T is taken ("Service already added." and the first stays).
    template <class T>
    static std::shared_ptr<T> AddService(std::shared_ptr<T> service) {
        auto& services = Services();
        const std::type_index key(typeid(T));
        if (services.count(key) != 0) {
            Runtime::Log::Warning("Service already added.");
            return service;
        }
        services.emplace(key, service);
        return service;
    }
    /// Adds a scene object that registers itself; it must remove itself before it is destroyed.
    template <class T>
    static T* AddService(T* sceneObject) {
        AddService<T>(std::shared_ptr<T>(std::shared_ptr<T>{}, sceneObject));
        return sceneObject;
    }

    /// The object under T; a NullReferenceError "Service <T> not available <reason>" when absent.
    template <class T>
    static std::shared_ptr<T> GetService() {
        auto& services = Services();
        auto it = services.find(std::type_index(typeid(T)));
        if (it == services.end()) {
            const std::string name = Runtime::FullTypeName<T>();
            throw Runtime::NullReferenceError("Service " + name + " not available The given key '" + name +
                                              "' was not present in the dictionary.");
        }
        return std::static_pointer_cast<T>(it->second);
    }

    /// Removes T's entry only when it holds `service`.
    template <class T>
    static void RemoveService(const T* service) {
        auto& services = Services();
        auto it = services.find(std::type_index(typeid(T)));
        if (it != services.end() && it->second.get() == static_cast<const void*>(service)) {
            services.erase(it);
        }
    }

    template <class T>
    static bool ServiceAvailable() {
        return Services().count(std::type_index(typeid(T))) != 0;
    }

    /// Saves the game records: the data record, then the level record.
    static void SaveGame();

    /// Empties the registry (process teardown, tests).
    static void Reset() { Services().clear(); }
    static std::size_t count() { return Services().size(); }

private:
    static std::map<std::type_index, std::shared_ptr<void>>& Services();
};

} // namespace Karvo::Manager
