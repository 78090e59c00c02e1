#pragma once
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>

#include "runtime/core/errors.h"
#include "runtime/core/type_name.h"
#include "services/i_service.h"

namespace Quill::Internal {

template <class T, class = void>
struct HasServiceName : std::false_type {};
template <class T>
struct HasServiceName<T, std::void_t<decltype(T::ServiceName)>> : std::true_type {};

/// Type -> registry name, filled lazily and never cleared. A type is named through the service
/// interface it implements (or is); an unnamed type fails and is not cached.
class ServiceNameCache {
public:
    /// The name of the service interface `service`'s run-time type implements.
    std::string GetServiceName(const IService& service) {
        const std::type_index key(typeid(service));
        if (auto it = _serviceNames.find(key); it != _serviceNames.end()) {
            return it->second;
        }
        const std::string_view name = service.serviceName();
        if (name.empty()) {
            throw Runtime::Error("The requested service is not registered: " + Runtime::ShortTypeName(typeid(service)));
        }
        return _serviceNames[key] = std::string(name);
    }

    template <class T>
    std::string GetServiceName() {
        const std::type_index key(typeid(T));
        if (auto it = _serviceNames.find(key); it != _serviceNames.end()) {
            return it->second;
        }
        if constexpr (HasServiceName<T>::value) {
            return _serviceNames[key] = std::string(T::ServiceName);
        } else {
            throw Runtime::Error("The requested service is not registered: " + Runtime::ShortTypeName<T>());
        }
    }

private:
    std::map<std::type_index, std::string> _serviceNames;
};

} // namespace Quill::Internal
