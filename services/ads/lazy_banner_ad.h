#pragma once
#include <memory>
#include <optional>

#include "services/ads/i_banner_ad.h"
#include "services/ads/observed_ad.h"
#include "services/observer_handle.h"

namespace Quill::Internal {

/// A format's stable banner slot: it can be configured and observed before its ad exists, and
/// hands its stored state to the ad when the ad arrives.
class LazyBannerAd : public ObservedAd<IBannerAd> {
public:
    LazyBannerAd() = default;
    ~LazyBannerAd() override;
    LazyBannerAd(const LazyBannerAd&) = delete;
    LazyBannerAd& operator=(const LazyBannerAd&) = delete;

    /// Applies the stored visibility and geometry to `ad`, then starts its load. Throws when `ad`
    /// is missing.
    void SetAd(std::shared_ptr<IBannerAd> ad);

    void SetIsVisible(bool value) override;
    void SetAnchor(AdVector value) override;
    void SetPosition(AdVector value) override;
    void SetSize(AdVector value) override;
    bool IsLoaded() override { return _ad && _ad->IsLoaded(); }
    Task<bool> Load() override;

private:
    std::shared_ptr<IBannerAd> _ad;
    bool _visible = false;
    AdVector _anchor{0.0F, 0.0F};
    AdVector _position{0.0F, 0.0F};
    std::optional<AdVector> _size;
    ObserverHandle _handle;
};

} // namespace Quill::Internal
