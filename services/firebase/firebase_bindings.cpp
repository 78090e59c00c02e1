/*
 * Keeps one process-wide record of the installed SDK entry points, which each Install call
 * overwrites and its matching getter reads back. App and analytics are unowned raw pointers, while
 * the remote-config factory is held by value.
 */
#include "services/firebase/firebase_bindings.h"

namespace Quill::Internal {
namespace {

struct Installed {
    IFirebaseApp* app = nullptr;
    IFirebaseAnalyticsImpl* analytics = nullptr;
    FirebaseBindings::RemoteConfigFactory remoteConfig;
};

// Built on first use, so an Install from another static initialiser still finds it constructed.
Installed& State() {
    static Installed s;
    return s;
}

} // namespace

void FirebaseBindings::InstallApp(IFirebaseApp* app) { State().app = app; }

IFirebaseApp* FirebaseBindings::app() { return State().app; }

void FirebaseBindings::InstallAnalytics(IFirebaseAnalyticsImpl* analytics) { State().analytics = analytics; }

IFirebaseAnalyticsImpl* FirebaseBindings::analytics() { return State().analytics; }

void FirebaseBindings::InstallRemoteConfig(RemoteConfigFactory factory) { State().remoteConfig = std::move(factory); }

const FirebaseBindings::RemoteConfigFactory& FirebaseBindings::remoteConfig() { return State().remoteConfig; }

} // namespace Quill::Internal
