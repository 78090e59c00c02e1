#pragma once
#include <memory>

#include "services/service_locator_impl.h"

namespace Quill {

/// The library's registry of long-lived services, by the name declared on their interface.
/// Main thread only.
class ServiceLocator {
public:
    template <class T>
    static void Provide(std::shared_ptr<T> service) {
        Impl().Provide(std::move(service));
    }
    /// T may be a service interface or a class implementing one; both find the same entry.
    template <class T>
    static std::shared_ptr<T> Resolve() {
        return Impl().template Resolve<T>();
    }
    /// The service, or null when none is provided.
    template <class T>
    static std::shared_ptr<T> TryResolve() {
        return Impl().template TryResolve<T>();
    }
    static std::size_t count() { return Impl().size(); }
    /// Empties the registry without destroying (process teardown, tests).
    static void Reset() { Impl().Clear(); }

private:
    static Internal::ServiceLocatorImpl& Impl();
};

} // namespace Quill
