#pragma once
#include <memory>
#include <set>
#include <vector>

#include "services/ads/i_banner_ad.h"
#include "services/ads/i_multi_ad.h"
#include "services/ads/observed_ad.h"
#include "services/observer_handle.h"

namespace Quill {

/// A banner waterfall: the first item in priority order that has ever loaded is the one on show;
/// a higher item that loads later takes over and the lower one is hidden.
class MultiBannerAd : public ObservedAd<IBannerAd>, public IMultiAd<IBannerAd> {
public:
    MultiBannerAd() = default;
    ~MultiBannerAd() override;
    MultiBannerAd(const MultiBannerAd&) = delete;
    MultiBannerAd& operator=(const MultiBannerAd&) = delete;

    void AddItem(std::shared_ptr<IBannerAd> item) override;
    /// Also starts a load of every item that has never loaded.
    void SetIsVisible(bool value) override;
    void SetAnchor(AdVector value) override;
    void SetPosition(AdVector value) override;
    void SetSize(AdVector value) override;
    bool IsLoaded() override;
    /// Loads every item that has never loaded (the one on show has).
    Task<bool> Load() override;

private:
    /// Puts the first loaded item on show and hides the one it replaces.
    void Invalidate();

    bool _visible = false;
    std::vector<std::shared_ptr<IBannerAd>> _items;
    ObserverHandle _handle;
    IBannerAd* _activeItem = nullptr;
    std::set<const IBannerAd*> _loadedItems;
};

} // namespace Quill
