#pragma once
#include <chrono>
#include <map>
#include <string>

#include "services/task.h"

namespace Quill {

/// Built-in value of every remote-configuration key: key → text.
using RemoteConfigDefaults = std::map<std::string, std::string>;

} // namespace Quill

namespace Quill::Internal {

/// The remote-config SDK as the library uses it. Implemented by the platform binding (sdk/ on the
/// desktop) and installed through FirebaseBindings. Main thread, except where a task says otherwise.
class IFirebaseRemoteConfigImpl {
public:
    virtual ~IFirebaseRemoteConfigImpl() = default;

    /// The last fetch (of this or an earlier launch) succeeded.
    virtual bool IsLastFetchSuccessful() const = 0;
    /// When the last successful fetch completed; the epoch when there never was one.
    virtual std::chrono::system_clock::time_point FetchTime() const = 0;
    /// Takes the SDK's default instance; called once, before any other operation but the two above.
    virtual void Initialize() = 0;
    /// Makes `defaults` the values of keys the active configuration does not hold.
    virtual Task<void> SetDefaultsAsync(const RemoteConfigDefaults& defaults) = 0;
    /// Fetches the remote values into the SDK's store (not active yet). Values fetched less than
    /// `cacheExpiration` ago may be reused instead. Never fails: the outcome is IsLastFetchSuccessful.
    virtual Task<void> FetchAsync(std::chrono::milliseconds cacheExpiration) = 0;
    /// Makes the last fetched values active; yields whether values not active before were activated.
    virtual Task<bool> ActivateAsync() = 0;
    /// The active value of `key`, else its default, else the empty text.
    virtual std::string GetString(const std::string& key) = 0;
};

} // namespace Quill::Internal
