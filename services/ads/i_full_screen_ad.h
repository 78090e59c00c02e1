#pragma once
#include "services/ads/ad_result.h"
#include "services/ads/i_ad.h"

namespace Quill {

/// An interstitial, rewarded or app-open ad.
class IFullScreenAd : public IAd {
public:
    /// Yields how the show ended; never fails (a failure inside is `Failed`).
    virtual Task<AdResult> Show() = 0;
};

} // namespace Quill
