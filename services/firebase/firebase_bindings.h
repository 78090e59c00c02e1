#pragma once
#include <functional>
#include <memory>

#include "services/firebase/i_firebase_analytics_impl.h"
#include "services/firebase/i_firebase_app.h"
#include "services/firebase/i_firebase_remote_config_impl.h"

namespace Quill {
class IDataManager;
}

namespace Quill::Internal {

/// Where the app installs the platform's Firebase SDK before the library starts (the desktop
/// stand-ins in sdk/ here, JNI-backed ones on Android). This is the library's only way to reach
/// the SDK: an entry left unset reads as "the SDK's classes are absent".
class FirebaseBindings {
public:
    /// Builds the remote-config binding; it keeps what it fetched in `store` (the key/value store
    /// the remote-configuration service was given), as the SDK keeps it in the app's storage.
    using RemoteConfigFactory = std::function<std::unique_ptr<IFirebaseRemoteConfigImpl>(IDataManager& store)>;

    /// The app class (dependency check); the caller keeps it alive while installed. nullptr uninstalls.
    static void InstallApp(IFirebaseApp* app);
    static IFirebaseApp* app();

    /// The analytics class; the caller keeps it alive while installed. nullptr uninstalls.
    static void InstallAnalytics(IFirebaseAnalyticsImpl* analytics);
    static IFirebaseAnalyticsImpl* analytics();

    /// The remote-config classes; an empty function uninstalls.
    static void InstallRemoteConfig(RemoteConfigFactory factory);
    static const RemoteConfigFactory& remoteConfig();
};

} // namespace Quill::Internal
