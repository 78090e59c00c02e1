#pragma once
#include "services/ads/i_full_screen_ad.h"
#include "services/ads/observed_ad.h"

namespace Quill {

/// A full-screen ad that never loads; every show is `Failed`.
class NullFullScreenAd : public ObservedAd<IFullScreenAd> {
public:
    bool IsLoaded() override { return false; }
    Task<bool> Load() override { return FromResult(false); }
    Task<AdResult> Show() override { return FromResult(AdResult::Failed); }
    AdStatus Status() override { return {"none", {}, {}, "no ad", -1.0, {}, {}}; }
};

} // namespace Quill
