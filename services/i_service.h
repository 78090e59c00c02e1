#pragma once
#include "services/task.h"

namespace Quill {

/// Contract of every library service. A service interface names itself for the registry with a
/// `static constexpr std::string_view ServiceName`; concrete classes inherit it from their interface.
class IService {
public:
    virtual ~IService() = default;
    /// Prepares the service; yields success. Repeated calls return the first task.
    virtual Task<bool> Initialize() = 0;
    /// Releases what the service holds (called when another service replaces it).
    virtual void Destroy() = 0;
};

} // namespace Quill
