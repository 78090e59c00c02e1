#pragma once
#include <string_view>

#include "services/task.h"

namespace Quill {

/// Contract of every library service. A service interface names itself for the registry with a
/// `static constexpr std::string_view ServiceName` and answers it from serviceName(), so a service
/// is named by what it is even when handed over as a plain IService; concrete classes inherit both.
class IService {
public:
    virtual ~IService() = default;
    /// The registry name of the service interface this object implements; empty when none.
    virtual std::string_view serviceName() const { return {}; }
    /// Prepares the service; yields success. Repeated calls return the first task.
    virtual Task<bool> Initialize() = 0;
    /// Releases what the service holds (called when another service replaces it).
    virtual void Destroy() = 0;
};

} // namespace Quill
