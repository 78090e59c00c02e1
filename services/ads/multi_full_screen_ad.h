#pragma once
#include <memory>
#include <vector>

#include "services/ads/i_full_screen_ad.h"
#include "services/ads/i_multi_ad.h"
#include "services/ads/observed_ad.h"
#include "services/observer_handle.h"

namespace Quill {

/// A full-screen waterfall: items in priority order, shown from the first that does not fail.
class MultiFullScreenAd : public ObservedAd<IFullScreenAd>, public IMultiAd<IFullScreenAd> {
public:
    MultiFullScreenAd() = default;
    ~MultiFullScreenAd() override;
    MultiFullScreenAd(const MultiFullScreenAd&) = delete;
    MultiFullScreenAd& operator=(const MultiFullScreenAd&) = delete;

    void AddItem(std::shared_ptr<IFullScreenAd> item) override;
    /// Any item loaded.
    bool IsLoaded() override;
    /// Loads every item that is not loaded, one after another; yields whether any load succeeded.
    Task<bool> Load() override;
    /// The first item whose show is not `Failed` ends the search; afterwards every item that is
    /// not loaded, the one shown included, starts loading again.
    Task<AdResult> Show() override;
    AdStatus Status() override;

private:
    std::vector<std::shared_ptr<IFullScreenAd>> _items;
    ObserverHandle _handle;
};

} // namespace Quill
