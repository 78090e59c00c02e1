#pragma once
#include <string_view>

#include "services/task.h"

namespace Quill::Internal {

/// Outcome of the SDK's dependency check (values of the SDK's own enumeration).
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

/// The SDK's name of a status, as logged.
inline std::string_view ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "UnavailableOther";
}

/// The SDK's app class as the library uses it: the dependency check and the default app.
/// Implemented by the platform binding and installed through FirebaseBindings.
class IFirebaseApp {
public:
    virtual ~IFirebaseApp() = default;
    /// Checks (and where it can, fixes) what the SDK needs on this device. May complete on any thread.
    virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    /// Creates the default app (reading the SDK's "DefaultInstance" does this).
    virtual void CreateDefaultInstance() = 0;
};

} // namespace Quill::Internal
