/*
 * Accumulates the time a centre stays near a remembered spot and reports when the wait is full.
 */
#include "game/controller/wedge_watch.h"

namespace Karvo::Controller {

bool WedgeWatch::Step(Runtime::Vector2 centre, bool standing, bool steering, float seconds) {
    // Measured from the spot, not the previous step, so slow drift adds up: nine steps of 0.06
    // exceed 0.5.
    if (!_hasSpot || Runtime::Vector2::Distance(centre, _spot) > kStillDistance) {
        _spot = centre;
        _hasSpot = true;
        _still = 0.0F;
        return false;
    }
    if (standing && !steering) {
        // Resting on its feet by choice: not stuck.
        _still = 0.0F;
        return false;
    }
    _still += seconds;
    if (_still < kWedgeSeconds) {
        return false;
    }
    _still = 0.0F;
    _spot = centre;
    return true;
}

void WedgeWatch::Reset() {
    _hasSpot = false;
    _still = 0.0F;
}

} // namespace Karvo::Controller
