#pragma once
#include "runtime/core/component.h"

namespace Runtime {
class GameObject;
} // namespace Runtime

namespace Engine::Entities {

/// The arm aiming as the fighter and its stun drive it; the aiming component derives from it and
/// sits on the fighter's aim object (which also carries the aim follower).
class ILimbIK : public Runtime::Component {
public:
    /// Builds a new chain and switches aiming on: `weapon` → `lower` → `upper`, or, with no
    /// weapon (nullptr), the arm alone (`lower` → `upper`).
    virtual void SetWeapon(Runtime::GameObject* weapon, Runtime::GameObject& lower, Runtime::GameObject& upper) = 0;
    /// Switches aiming on or off; off also relaxes the chain's muscles.
    virtual void SetActive(bool value) = 0;
    /// The raw aiming flag, read and written without touching any muscle (a dash pauses the
    /// aiming this way, so the arm keeps its last angles).
    virtual bool IsAiming() const = 0;
    virtual void SetAiming(bool value) = 0;
};

} // namespace Engine::Entities
