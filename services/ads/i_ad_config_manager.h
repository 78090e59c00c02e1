#pragma once
#include <memory>

#include "services/ads/ad_format.h"
#include "services/ads/i_ad.h"

namespace Quill::Internal {

/// The ad formats of the ads configuration.
class IAdConfigManager {
public:
    virtual ~IAdConfigManager() = default;
    /// A new composed ad for `format`; a plain NullAd when the format is not configured or its ad
    /// cannot be built.
    virtual std::shared_ptr<IAd> CreateAd(AdFormat format) = 0;
};

} // namespace Quill::Internal
