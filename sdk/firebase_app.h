#pragma once
#include <string>
#include <utility>

#include "services/firebase/i_firebase_app.h"

namespace Karvo::Sdk {

/// Desktop stand-in for the Firebase app: the dependency check answers the status it was
/// configured with (Available on a normal desktop run; anything else plays a device without
/// the services Firebase needs), or, given a failure text, fails with it as a broken SDK would.
class FirebaseApp : public Quill::Internal::IFirebaseApp {
public:
    explicit FirebaseApp(Quill::Internal::DependencyStatus status = Quill::Internal::DependencyStatus::Available,
                         std::string failure = {})
        : _status(status), _failure(std::move(failure)) {}

    Quill::Task<Quill::Internal::DependencyStatus> CheckAndFixDependenciesAsync() override;
    void CreateDefaultInstance() override { _defaultInstanceCreated = true; }
    bool defaultInstanceCreated() const { return _defaultInstanceCreated; }

private:
    Quill::Internal::DependencyStatus _status;
    std::string _failure;
    bool _defaultInstanceCreated = false;
};

} // namespace Karvo::Sdk
