#pragma once
#include <string>

#include "services/i_service.h"
#include "services/once_task.h"

namespace Karvo::Manager {

/// Starts attribution once per process: the Adjust plugin with the build's app token in the
/// production environment. Main thread only.
class AdjustManager : public Quill::IService {
public:
    /// The app token this build was made with (twelve lower-case letters and digits). It is a
    /// secret of the build: never log it or put it in an event.
    static std::string BuildAppToken();

    explicit AdjustManager(std::string appToken = BuildAppToken());

    /// Sends the start message on the first call and yields true at once; later calls return the
    /// first task.
    Quill::Task<bool> Initialize() override;
    void Destroy() override {}

private:
    std::string _appToken;
    Quill::OnceTask<bool> initializationTask;
};

} // namespace Karvo::Manager
