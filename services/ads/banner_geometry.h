#pragma once
#include "services/ads/i_banner_ad.h"

namespace Quill {

/// A banner's anchor, size and top-left corner. Moving the anchor or resizing keeps the anchored
/// point where it is on the screen.
class BannerGeometry {
public:
    /// Places the anchored point at `position`.
    void SetPosition(AdVector position);
    void SetAnchor(AdVector anchor);
    void SetSize(AdVector size);

    /// The top-left corner.
    AdVector position() const { return _position; }
    AdVector anchor() const { return _anchor; }
    AdVector size() const { return _size; }

private:
    AdVector _anchor{0.0F, 0.0F};
    AdVector _position{0.0F, 0.0F};
    AdVector _size{0.0F, 0.0F};
};

} // namespace Quill
