#pragma once
#include <memory>

#include "services/ads/ad_status.h"
#include "services/ads/observed_ad.h"
#include "services/observer_handle.h"
#include "services/task.h"

namespace Quill::Internal {

/// Keeps its own load state around a network ad, so the ad is never loaded twice at once, never
/// while it is shown, and never shown unless a load succeeded. Events are forwarded only; they do
/// not change the state. `TAd` is IBannerAd or IFullScreenAd.
template <class TAd>
class GuardedAd : public ObservedAd<TAd> {
public:
    /// Throws when `ad` is missing.
    explicit GuardedAd(std::shared_ptr<TAd> ad);
    ~GuardedAd() override;
    GuardedAd(const GuardedAd&) = delete;
    GuardedAd& operator=(const GuardedAd&) = delete;

    /// The guard's own flag: the last load succeeded and no show has used it since.
    bool IsLoaded() override { return _isLoaded; }
    bool IsLoading() const { return _isLoading; }
    virtual bool IsDisplaying() const = 0;
    Task<bool> Load() override;
    /// "showing", "loading", "loaded" or "not loaded", by its own flags.
    AdStatus Status() override;

protected:
    std::shared_ptr<TAd> _ad;
    bool _isLoading = false;
    bool _isLoaded = false;

private:
    ObserverHandle _handle;
};

} // namespace Quill::Internal
