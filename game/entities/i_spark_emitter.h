#pragma once
#include "runtime/core/component.h"
#include "runtime/core/vector2.h"

namespace Engine::Entities {

/// Where a weapon's contact spark goes: the particle effect on the weapon's template implements
/// it. Kept as a seam so weapons do not depend on a particular particle system.
class ISparkEmitter : public Runtime::Component {
public:
    /// Moves the effect to (point.x, point.y, 0), stops it and plays it from the start.
    virtual void PlayAt(Runtime::Vector2 point) = 0;
};

} // namespace Engine::Entities
