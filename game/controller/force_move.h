#pragma once
#include "game/controller/weapon_skill.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Runtime {
class GameObject;
}
namespace Engine::Entities {
class ILimbIK;
}

namespace Karvo::Controller {

class RagdollController;

/// The lance's skill: dashes the whole fighter against the weapon's up direction with a fire
/// trail, the arm aiming paused (muscles untouched) for `kDashSeconds`. The holder's arm aiming
/// and locomotion are found once at Start on the fighter above the weapon when the template leaves
/// them empty; a lance held by no locomotion fails at Start.
/// Main thread only.
class ForceMove : public WeaponSkill {
public:
    static constexpr float kDashSeconds = 1.0F;

    /// The holder's arm aiming.
    Runtime::Ref<Engine::Entities::ILimbIK> limbIK;
    /// The holder's locomotion.
    Runtime::Ref<RagdollController> ragdollController;
    /// Fire trail shown during the dash; may be empty.
    Runtime::Ref<Runtime::GameObject> trailFire;
    /// Dash impulse, N·s.
    float forceSpeed = 500.0F;

    /// Forwards to the holder's locomotion (every limb's vertical velocity dropped, `force` on the centre).
    void AddForce(Runtime::Vector2 force);

    void Start() override;
    void OnEnable() override;
    void Fire(Engine::Entities::WeaponType type, Engine::Entities::FactionType faction, float damage) override;

private:
    void EndDash();
    void ShowTrail(bool shown);
};

} // namespace Karvo::Controller
