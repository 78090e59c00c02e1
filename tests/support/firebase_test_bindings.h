#pragma once
#include "sdk/firebase_app.h"
#include "services/firebase/firebase_bindings.h"
#include "services/firebase/firebase_manager.h"
#include "services/thread.h"

namespace KarvoTest {

/// Firebase's process-wide bindings for one test: `app` installed and the dependency check fresh on
/// the way in; every binding removed and the check forgotten on the way out, so no test sees
/// another's. Declare it after the app and before anything that uses Firebase, so those go first.
class FirebaseTestBindings {
public:
    explicit FirebaseTestBindings(Karvo::Sdk::FirebaseApp& app) {
        Quill::Thread::Initialize();
        Quill::Internal::FirebaseManager::ResetForNewProcess();
        Quill::Internal::FirebaseBindings::InstallApp(&app);
    }
    ~FirebaseTestBindings() {
        Quill::Internal::FirebaseBindings::InstallApp(nullptr);
        Quill::Internal::FirebaseBindings::InstallRemoteConfig({});
        Quill::Internal::FirebaseManager::ResetForNewProcess();
    }
    FirebaseTestBindings(const FirebaseTestBindings&) = delete;
    FirebaseTestBindings& operator=(const FirebaseTestBindings&) = delete;
};

} // namespace KarvoTest
