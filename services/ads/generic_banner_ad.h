#pragma once
#include <cstdint>
#include <memory>

#include "services/ads/generic_ad.h"
#include "services/ads/i_banner_ad.h"

namespace Quill::Internal {

/// The load policy of a banner format. Takes the engine's screen coordinates (origin bottom-left,
/// y up) and hands the inner banner the network's (origin top-left, y down).
class GenericBannerAd : public GenericAd<IBannerAd> {
public:
    /// Reads the view height once (Platform::GetViewSize).
    GenericBannerAd(std::shared_ptr<IBannerAd> ad, std::shared_ptr<ICapper> loadCapper,
                    std::shared_ptr<IRetrier> loadRetrier);

    void SetIsVisible(bool value) override { _ad->SetIsVisible(value); }
    void SetAnchor(AdVector value) override { _ad->SetAnchor({value.first, 1.0F - value.second}); }
    void SetPosition(AdVector value) override {
        _ad->SetPosition({value.first, static_cast<float>(_screenHeight) - value.second});
    }
    void SetSize(AdVector value) override { _ad->SetSize(value); }

private:
    std::int32_t _screenHeight;
};

} // namespace Quill::Internal
