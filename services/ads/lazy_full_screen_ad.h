#pragma once
#include <memory>

#include "services/ads/i_capper.h"
#include "services/ads/i_full_screen_ad.h"
#include "services/ads/observed_ad.h"
#include "services/observer_handle.h"

namespace Quill::Internal {

/// A format's stable full-screen slot: shows answer `NotInitialized` until its ad is set. The
/// display capper, shared by every full-screen slot, is locked for the length of a show and
/// capped after it, so only one full-screen ad is up at a time.
class LazyFullScreenAd : public ObservedAd<IFullScreenAd> {
public:
    /// Throws when `displayCapper` is missing.
    explicit LazyFullScreenAd(std::shared_ptr<ICapper> displayCapper);
    ~LazyFullScreenAd() override;
    LazyFullScreenAd(const LazyFullScreenAd&) = delete;
    LazyFullScreenAd& operator=(const LazyFullScreenAd&) = delete;

    /// Starts the ad's load. Throws when `ad` is missing.
    void SetAd(std::shared_ptr<IFullScreenAd> ad);

    bool IsLoaded() override { return _ad && _ad->IsLoaded(); }
    Task<bool> Load() override;
    Task<AdResult> Show() override;
    /// "showing", "capped" by the display capper (its seconds left), else the inner ad's load
    /// state; the last show's result.
    AdStatus Status() override;

private:
    std::shared_ptr<IFullScreenAd> _ad;
    std::shared_ptr<ICapper> _displayCapper;
    ObserverHandle _handle;
    bool _showing = false;
    std::string _lastResult;
};

} // namespace Quill::Internal
