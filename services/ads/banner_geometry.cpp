/*
 * Stores the corner rather than the anchored point, which is corner + anchor * size; each setter
 * works out the new corner from that.
 */
#include "services/ads/banner_geometry.h"

namespace Quill {

void BannerGeometry::SetPosition(AdVector position) {
    _position = {position.first - _anchor.first * _size.first, position.second - _anchor.second * _size.second};
}

void BannerGeometry::SetAnchor(AdVector anchor) {
    _position = {_position.first - (anchor.first - _anchor.first) * _size.first,
                 _position.second - (anchor.second - _anchor.second) * _size.second};
    _anchor = anchor;
}

// With anchor (0.5, 1), going from 320x50 to 300x250 moves the corner from (340, 750) to (350,
// 550). The old size is needed for this, so _size changes last.
void BannerGeometry::SetSize(AdVector size) {
    _position = {_position.first - (size.first - _size.first) * _anchor.first,
                 _position.second - (size.second - _size.second) * _anchor.second};
    _size = size;
}

} // namespace Quill
