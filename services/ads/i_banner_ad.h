#pragma once
#include <utility>

#include "services/ads/i_ad.h"

namespace Quill {

/// A pair of floats: x then y, or width then height.
using AdVector = std::pair<float, float>;

/// A banner. `Anchor` is a point of the banner as fractions of its own size, `Position` is where
/// that point goes on the screen and `Size` is the banner's size, all in pixels.
class IBannerAd : public IAd {
public:
    virtual void SetIsVisible(bool value) = 0;
    virtual void SetAnchor(AdVector value) = 0;
    virtual void SetPosition(AdVector value) = 0;
    virtual void SetSize(AdVector value) = 0;
};

} // namespace Quill
