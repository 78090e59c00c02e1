#pragma once
#include "services/ads/ad_observer.h"
#include "services/ads/ad_status.h"
#include "services/observer_manager.h"
#include "services/task.h"

namespace Quill {

/// Any ad: observable, loadable. Ads are owned through std::shared_ptr (their tasks keep them
/// alive while they run). Main thread only.
class IAd : public IObserverManager<AdObserver> {
public:
    virtual bool IsLoaded() = 0;
    /// What the ad and the layers it wraps are doing now; asking changes nothing and sends nothing.
    virtual AdStatus Status() { return {"ad", {}, {}, IsLoaded() ? "loaded" : "not loaded", -1.0, {}, {}}; }
    /// Yields whether the call ended with a loaded ad.
    virtual Task<bool> Load() = 0;
};

} // namespace Quill
