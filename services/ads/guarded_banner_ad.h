#pragma once
#include "services/ads/guarded_ad.h"
#include "services/ads/i_banner_ad.h"

namespace Quill::Internal {

/// A guarded banner; visibility and geometry go straight to the inner banner.
class GuardedBannerAd : public GuardedAd<IBannerAd> {
public:
    using GuardedAd::GuardedAd;

    bool IsDisplaying() const override { return false; }
    void SetIsVisible(bool value) override { _ad->SetIsVisible(value); }
    void SetAnchor(AdVector value) override { _ad->SetAnchor(value); }
    void SetPosition(AdVector value) override { _ad->SetPosition(value); }
    void SetSize(AdVector value) override { _ad->SetSize(value); }
};

} // namespace Quill::Internal
