#pragma once
#include <memory>

#include "services/ads/ad_result.h"
#include "services/async_helper.h"

namespace Quill::Internal {

/// Holds the one ad displayer every network plugin shows through, so only one full-screen ad of
/// any network is on screen at a time. Main thread only.
class MediationManager {
public:
    static MediationManager& Instance();
    IAsyncHelper<AdResult>& AdDisplayer() { return *_displayer; }

private:
    MediationManager() = default;
    std::unique_ptr<IAsyncHelper<AdResult>> _displayer = std::make_unique<AsyncHelper<AdResult>>();
};

} // namespace Quill::Internal
