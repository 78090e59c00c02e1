/*
 * Clears the loaded flag before the inner show starts, so a second Show meanwhile gets Failed, and
 * even a failed show needs a new load.
 */
#include "services/ads/guarded_full_screen_ad.h"

#include "services/ads/ad_call.h"

namespace Quill::Internal {

Task<AdResult> GuardedFullScreenAd::Show() {
    const auto self = shared_from_this();
    if (!_isLoaded || _isLoading || _displaying) {
        co_return AdResult::Failed;
    }
    _isLoaded = false;
    _displaying = true;
    const AdResult result = co_await AdCall::Show(_ad, "GuardedFullScreenAd");
    _displaying = false;
    co_return result;
}

} // namespace Quill::Internal
