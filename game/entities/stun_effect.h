#pragma once
#include "game/entities/i_limb_ik.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Engine::Components {

/// Pauses a fighter's arm aiming for a while after a hit.
class StunEffect : public Runtime::Component {
public:
    /// The arm aiming to pause (template); may be empty.
    Runtime::Ref<Engine::Entities::ILimbIK> limbIK;
    /// Stun length, seconds.
    float timeOfStun = 2.0F;

    bool isStun() const { return _isStun; }
    /// Switches aiming off for timeOfStun seconds; nothing while a stun runs.
    void SetStun();

private:
    bool _isStun = false;
};

} // namespace Engine::Components
