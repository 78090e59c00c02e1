#pragma once
#include <memory>

#include "services/ads/ad_format.h"
#include "services/ads/i_full_screen_ad.h"
#include "services/ads/observed_ad.h"
#include "services/i_analytics_manager.h"
#include "services/observer_handle.h"

namespace Quill::Internal {

/// Reports every show of its inner ad, whatever the result, as one AdEvent.
class AnalyticsFullScreenAd : public ObservedAd<IFullScreenAd> {
public:
    /// Throws when `ad` or `manager` is missing.
    AnalyticsFullScreenAd(std::shared_ptr<IFullScreenAd> ad, std::shared_ptr<IAnalyticsManager> manager,
                          AdFormat format);
    ~AnalyticsFullScreenAd() override;
    AnalyticsFullScreenAd(const AnalyticsFullScreenAd&) = delete;
    AnalyticsFullScreenAd& operator=(const AnalyticsFullScreenAd&) = delete;

    bool IsLoaded() override { return _ad->IsLoaded(); }
    Task<bool> Load() override { return _ad->Load(); }
    Task<AdResult> Show() override;
    AdStatus Status() override { return {"analytics", {}, {}, {}, -1.0, {}, {_ad->Status()}}; }

private:
    std::shared_ptr<IFullScreenAd> _ad;
    std::shared_ptr<IAnalyticsManager> _manager;
    AdFormat _format;
    ObserverHandle _handle;
};

} // namespace Quill::Internal
