#pragma once
#include "services/ads/guarded_ad.h"
#include "services/ads/i_full_screen_ad.h"

namespace Quill::Internal {

/// A guarded full-screen ad: a show needs a fresh successful load and uses it up.
class GuardedFullScreenAd : public GuardedAd<IFullScreenAd> {
public:
    using GuardedAd::GuardedAd;

    bool IsDisplaying() const override { return _displaying; }
    /// `Failed` unless loaded and neither loading nor displaying.
    Task<AdResult> Show() override;

private:
    bool _displaying = false;
};

} // namespace Quill::Internal
