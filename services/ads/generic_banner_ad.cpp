/*
 * Sets up the banner's load policy and stores the view height that flips y: at height 800, an
 * engine y of 100 becomes 700.
 */
#include "services/ads/generic_banner_ad.h"

#include "services/platform.h"

namespace Quill::Internal {

GenericBannerAd::GenericBannerAd(std::shared_ptr<IBannerAd> ad, std::shared_ptr<ICapper> loadCapper,
                                 std::shared_ptr<IRetrier> loadRetrier)
    : GenericAd(std::move(ad), std::move(loadCapper), std::move(loadRetrier)),
      _screenHeight(Platform::GetViewSize().second) {}

} // namespace Quill::Internal
