#include "sdk/firebase_app.h"

namespace Karvo::Sdk {

Quill::Task<Quill::Internal::DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    return Quill::FromResult(_status);
}

} // namespace Karvo::Sdk
