#pragma once
#include "runtime/core/vector2.h"

namespace Karvo::Controller {

/// Tells when a fighter is wedged: its centre has stayed within kStillDistance of one spot for
/// kWedgeSeconds while it was off its feet or its steering asked it to move. A fighter resting
/// on a platform with the stick released is never wedged. Plain data, no engine objects.
class WedgeWatch {
public:
    /// World units the centre may wander and still count as not moving.
    static constexpr float kStillDistance = 0.5F;
    /// Seconds of standing still that make a wedge.
    static constexpr float kWedgeSeconds = 3.0F;

    /// Feeds one physics step of `seconds`; true on the step the fighter becomes wedged (the watch
    /// then starts over from that spot).
    bool Step(Runtime::Vector2 centre, bool standing, bool steering, float seconds);
    /// Forgets the spot (a respawn, a death).
    void Reset();

private:
    Runtime::Vector2 _spot{};
    float _still = 0.0F;
    bool _hasSpot = false;
};

} // namespace Karvo::Controller
