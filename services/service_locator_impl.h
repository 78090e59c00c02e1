#pragma once
#include <map>
#include <memory>
#include <string>

#include "runtime/core/errors.h"
#include "services/i_service.h"
#include "services/service_name_cache.h"

namespace Quill::Internal {

/// The library registry: services by name.
class ServiceLocatorImpl {
public:
    /// Registers under the name of the provided object's run-time type (so through any base
    /// pointer); a service already under that name is destroyed first.
    template <class T>
    void Provide(std::shared_ptr<T> service) {
        static_assert(std::is_base_of_v<IService, T>);
        if (!service) {
            throw Runtime::Error("Cannot provide an empty service as " + Runtime::ShortTypeName<T>());
        }
        // An interface that declares its name but does not answer it still names what it is.
        std::string name;
        if constexpr (HasServiceName<T>::value) {
            name = service->serviceName().empty() ? std::string(T::ServiceName) : _nameCache.GetServiceName(*service);
        } else {
            name = _nameCache.GetServiceName(*service);
        }
        if (auto it = _services.find(name); it != _services.end()) {
            it->second->Destroy();
            _services.erase(it);
        }
        _services.emplace(name, std::move(service));
    }

    template <class T>
    std::shared_ptr<T> Resolve() {
        const std::string name = _nameCache.GetServiceName<T>();
        auto it = _services.find(name);
        std::shared_ptr<T> found = it == _services.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
        if (!found) {
            throw Runtime::Error("Cannot find the requested service: " + name);
        }
        return found;
    }

    /// The service, or null when none is provided (for optional services).
    template <class T>
    std::shared_ptr<T> TryResolve() {
        auto it = _services.find(_nameCache.GetServiceName<T>());
        return it == _services.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }

    std::size_t size() const { return _services.size(); }
    void Clear() { _services.clear(); }

private:
    std::map<std::string, std::shared_ptr<IService>> _services;
    ServiceNameCache _nameCache;
};

} // namespace Quill::Internal
