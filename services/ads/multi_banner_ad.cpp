/*
 * Shows one banner out of a prioritised list: the earliest added item that has reported a load.
 * Each load report records the item and runs Invalidate, which picks the active banner again.
 * Visibility goes through the active item, while anchor, position and size go to every item
 * present at the time of the call.
 */
#include "services/ads/multi_banner_ad.h"

#include "runtime/core/errors.h"
#include "services/ads/ad_call.h"
#include "services/task_extensions.h"

namespace Quill {

MultiBannerAd::~MultiBannerAd() { _handle.Clear(); }

void MultiBannerAd::AddItem(std::shared_ptr<IBannerAd> item) {
    if (!item) {
        throw Runtime::Error("MultiBannerAd: AddItem: a waterfall item must exist");
    }
    item->SetIsVisible(_visible);
    // A raw pointer keeps the callback from owning the item it is attached to; `_items` does the
    // owning.
    IBannerAd* raw = item.get();
    _handle.Bind<AdObserver>(*item).AddObserver(AdObserver{
        [this, raw] {
            _loadedItems.insert(raw);
            Invalidate();
            DispatchLoaded();
        },
        [this](const AdLoadResult& r) { DispatchLoadResult(r); }, [this] { DispatchClicked(); }});
    _items.push_back(std::move(item));
}

void MultiBannerAd::Invalidate() {
    IBannerAd* const previous = _activeItem;
    for (const auto& item : _items) {
        // The first match wins. With items A and B, if B loads first it becomes active; when A
        // loads later, A takes over and B is hidden.
        if (_loadedItems.contains(item.get())) {
            _activeItem = item.get();
            break;
        }
    }
    if (_activeItem != nullptr) {
        _activeItem->SetIsVisible(_visible);
    }
    // The old banner is hidden after the new one has been given its visibility, and only if the
    // active item really changed.
    if (previous != nullptr && previous != _activeItem) {
        previous->SetIsVisible(false);
    }
}

void MultiBannerAd::SetIsVisible(bool value) {
    _visible = value;
    Invalidate();
    // Works on a copy, so an item added while a load is being started cannot upset the loop.
    const auto items = _items;
    for (const auto& item : items) {
        if (!_loadedItems.contains(item.get())) {
            TaskExtensions::Forget(Internal::AdCall::Load(item, "MultiBannerAd"));
        }
    }
}

void MultiBannerAd::SetAnchor(AdVector value) {
    for (const auto& item : _items) {
        item->SetAnchor(value);
    }
}

void MultiBannerAd::SetPosition(AdVector value) {
    for (const auto& item : _items) {
        item->SetPosition(value);
    }
}

void MultiBannerAd::SetSize(AdVector value) {
    for (const auto& item : _items) {
        item->SetSize(value);
    }
}

bool MultiBannerAd::IsLoaded() {
    for (const auto& item : _items) {
        if (item->IsLoaded()) {
            return true;
        }
    }
    return false;
}

Task<bool> MultiBannerAd::Load() {
    const auto self = shared_from_this();
    bool result = false;
    const auto items = _items;
    for (const auto& item : items) {
        // Loads run one after another and do not stop at the first success, so lower-priority
        // items get loaded as well. Items that have already reported a load are skipped.
        if (!_loadedItems.contains(item.get()) && co_await Internal::AdCall::Load(item, "MultiBannerAd")) {
            result = true;
        }
    }
    co_return result;
}

} // namespace Quill
