/*
 * Wraps a full-screen ad so that each finished show is logged before its result goes to the
 * caller, unchanged.
 */
#include "services/ads/analytics_full_screen_ad.h"

#include "runtime/core/errors.h"
#include "services/ads/ad_call.h"
#include "services/ads/ad_event.h"

namespace Quill::Internal {

AnalyticsFullScreenAd::AnalyticsFullScreenAd(std::shared_ptr<IFullScreenAd> ad,
                                             std::shared_ptr<IAnalyticsManager> manager, AdFormat format)
    : _ad(std::move(ad)), _manager(std::move(manager)), _format(format) {
    // Checked before the observer is bound below, which dereferences `_ad`.
    if (!_ad || !_manager) {
        throw Runtime::Error("AnalyticsFullScreenAd: constructor: the inner ad and the analytics manager must exist");
    }
    _handle.Bind<AdObserver>(*_ad).AddObserver(Forwarder());
}

AnalyticsFullScreenAd::~AnalyticsFullScreenAd() { _handle.Clear(); }

Task<AdResult> AnalyticsFullScreenAd::Show() {
    // Keeps this object alive while the show is awaited, as the members are used afterwards; the
    // ad must therefore be owned by a shared_ptr.
    const auto self = shared_from_this();
    const AdResult result = co_await AdCall::Show(_ad, "AnalyticsFullScreenAd");
    _manager->LogEvent(AdEvent(_format, result));
    co_return result;
}

} // namespace Quill::Internal
