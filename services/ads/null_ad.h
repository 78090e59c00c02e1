#pragma once
#include "services/ads/i_ad.h"
#include "services/ads/observed_ad.h"

namespace Quill {

/// An ad of no format: never loaded, never sends an event.
class NullAd : public ObservedAd<IAd> {
public:
    bool IsLoaded() override { return false; }
    Task<bool> Load() override { return FromResult(false); }
};

} // namespace Quill
