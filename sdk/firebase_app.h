#pragma once
#include "services/firebase/i_firebase_app.h"

namespace Karvo::Sdk {

/// Desktop stand-in for the Firebase app: the dependency check answers the status it was
/// configured with (Available on a normal desktop run; anything else plays a device without
/// the services Firebase needs).
class FirebaseApp : public Quill::Internal::IFirebaseApp {
public:
    explicit FirebaseApp(Quill::Internal::DependencyStatus status = Quill::Internal::DependencyStatus::Available)
        : _status(status) {}

    Quill::Task<Quill::Internal::DependencyStatus> CheckAndFixDependenciesAsync() override;
    void CreateDefaultInstance() override { _defaultInstanceCreated = true; }
    bool defaultInstanceCreated() const { return _defaultInstanceCreated; }

private:
    Quill::Internal::DependencyStatus _status;
    bool _defaultInstanceCreated = false;
};

} // namespace Karvo::Sdk
