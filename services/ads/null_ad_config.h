#pragma once
#include <memory>

#include "services/ads/i_ad_config.h"
#include "services/ads/null_ad.h"

namespace Quill::Internal {

/// An ad object of an unknown format: a plain NullAd, no instance.
class NullAdConfig : public IAdConfig {
public:
    AdFormat Format() const override { return AdFormat::Null; }
    std::shared_ptr<IAd> CreateAd(INetworkConfigManager&) override { return std::make_shared<NullAd>(); }
};

} // namespace Quill::Internal
