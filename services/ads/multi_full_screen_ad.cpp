/*
 * Runs several full-screen ads as one. AddItem fixes the priority order and passes each item's
 * events on to this ad's observers; Load and Show then walk a copy of the list, awaiting one item
 * at a time. Both coroutines keep the ad alive through shared_from_this, so a std::shared_ptr must
 * own it before either is called.
 */
#include "services/ads/multi_full_screen_ad.h"

#include "runtime/core/errors.h"
#include "services/ads/ad_call.h"
#include "services/task_extensions.h"

namespace Quill {

// The forwarders hold a plain pointer to this ad, and a shared item may outlive it, so they are
// removed first.
MultiFullScreenAd::~MultiFullScreenAd() { _handle.Clear(); }

void MultiFullScreenAd::AddItem(std::shared_ptr<IFullScreenAd> item) {
    if (!item) {
        throw Runtime::Error("MultiFullScreenAd: AddItem: a waterfall item must exist");
    }
    _handle.Bind<AdObserver>(*item).AddObserver(Forwarder());
    _items.push_back(std::move(item));
}

bool MultiFullScreenAd::IsLoaded() {
    for (const auto& item : _items) {
        if (item->IsLoaded()) {
            return true;
        }
    }
    return false;
}

AdStatus MultiFullScreenAd::Status() {
    AdStatus status{"waterfall", {}, {}, IsLoaded() ? "loaded" : "not loaded", -1.0, {}, {}};
    for (const auto& item : _items) {
        status.inner.push_back(item->Status());
    }
    return status;
}

Task<bool> MultiFullScreenAd::Load() {
    const auto self = shared_from_this();
    bool result = false;
    // A copy: the list must not move under a suspended loop.
    const auto items = _items;
    for (const auto& item : items) {
        // Items already loaded are skipped and do not count: if all are loaded, the result is
        // false.
        if (!item->IsLoaded() && co_await Internal::AdCall::Load(item, "MultiFullScreenAd")) {
            result = true;
        }
    }
    co_return result;
}

Task<AdResult> MultiFullScreenAd::Show() {
    const auto self = shared_from_this();
    AdResult result = AdResult::Failed;
    const auto items = _items;
    for (const auto& item : items) {
        // After a show that did not fail, the loop still goes on, so that later items also get
        // their reload.
        if (result == AdResult::Failed) {
            result = co_await Internal::AdCall::Show(item, "MultiFullScreenAd");
        }
        if (!item->IsLoaded()) {
            // Not awaited, so the next show and the result do not wait for a load.
            TaskExtensions::Forget(Internal::AdCall::Load(item, "MultiFullScreenAd"));
        }
    }
    co_return result;
}

} // namespace Quill
