/*
 * Fills the place of a banner when no real one can be made: a load completes at once with false,
 * while the setters store visibility and geometry, which can be read back through isVisible and
 * geometry.
 */
#pragma once
#include "services/ads/banner_geometry.h"
#include "services/ads/i_banner_ad.h"
#include "services/ads/observed_ad.h"

namespace Quill {

/// A banner that never loads; it keeps its visibility and geometry.
class NullBannerAd : public ObservedAd<IBannerAd> {
public:
    bool IsLoaded() override { return false; }
    Task<bool> Load() override { return FromResult(false); }
    void SetIsVisible(bool value) override { _isVisible = value; }
    void SetAnchor(AdVector value) override { _geometry.SetAnchor(value); }
    void SetPosition(AdVector value) override { _geometry.SetPosition(value); }
    void SetSize(AdVector value) override { _geometry.SetSize(value); }

    bool isVisible() const { return _isVisible; }
    const BannerGeometry& geometry() const { return _geometry; }

private:
    BannerGeometry _geometry;
    // Hidden until SetIsVisible(true), as in MultiBannerAd.
    bool _isVisible = false;
};

} // namespace Quill
