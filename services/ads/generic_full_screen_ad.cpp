/*
 * Runs a show as a chain of gates: display cap, connection, loaded ad, then the inner show. A gate
 * that fails returns its own result and the inner ad is not shown. Loading is left to GenericAd's
 * policy, which Show calls beforehand when nothing was loaded and again after the inner show.
 */
#include "services/ads/generic_full_screen_ad.h"

#include <exception>

#include "runtime/core/errors.h"
#include "runtime/core/log.h"
#include "services/ads/ad_call.h"
#include "services/platform.h"
#include "services/task_extensions.h"

namespace Quill::Internal {

GenericFullScreenAd::GenericFullScreenAd(std::shared_ptr<IFullScreenAd> ad, std::shared_ptr<ICapper> displayCapper,
                                         std::shared_ptr<ICapper> loadCapper, std::shared_ptr<IRetrier> loadRetrier)
    : GenericAd(std::move(ad), std::move(loadCapper), std::move(loadRetrier)),
      _displayCapper(std::move(displayCapper)) {
    if (!_displayCapper) {
        throw Runtime::Error("GenericFullScreenAd: constructor: the display capper must exist");
    }
}

Task<AdResult> GenericFullScreenAd::Show() {
    const auto self = shared_from_this();
    if (_displayCapper->IsCapped()) {
        co_return AdResult::Capped;
    }
    // The test comes first also when nothing is loaded: offline, a load could only fail and
    // would start the retries.
    const bool wasLoaded = _ad->IsLoaded();
    if (!co_await TestConnection(ConnectionTimeOut)) {
        co_return AdResult::NoInternet;
    }
    if (!wasLoaded) {
        // Not awaited: the show gives the load 100 ms and then looks again, while a slower load
        // carries on and can serve a later show.
        TaskExtensions::Forget(Load());
        co_await Delay(LoadGraceMilliseconds);
    }
    if (!_ad->IsLoaded()) {
        co_return AdResult::NotLoaded;
    }
    const AdResult result = co_await AdCall::Show(_ad, "GenericFullScreenAd");
    // Runs whatever the result was, so a failed or canceled show also prepares the next ad.
    TaskExtensions::Forget(Load());
    // Other results leave the display capper alone, so they do not hold back the next show.
    if (result == AdResult::Completed) {
        _displayCapper->Cap();
    }
    co_return result;
}

AdStatus GenericFullScreenAd::Status() {
    AdStatus status = GenericAd::Status();
    // The display cap overrides the state from GenericAd, even "loaded".
    if (_displayCapper->IsCapped()) {
        status.state = "capped";
        status.secondsLeft = _displayCapper->SecondsLeft();
    }
    return status;
}

Task<bool> GenericFullScreenAd::TestConnection(float timeOut) {
    try {
        // Awaited inside the try, so an exception from the task is caught here and does not reach
        // Show.
        co_return co_await Platform::TestConnection(ConnectionTestHost(), timeOut);
    } catch (const std::exception& e) {
        Runtime::Log::Error(std::string("GenericFullScreenAd: TestConnection: the test failed (") + e.what() +
                            "); counted as offline");
    }
    co_return false;
}

const std::string& GenericFullScreenAd::ConnectionTestHost() {
    static const std::string host = QUILL_CONNECTION_TEST_HOST;
    return host;
}

} // namespace Quill::Internal
