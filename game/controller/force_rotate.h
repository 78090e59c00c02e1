#pragma once
#include <functional>
#include <memory>

#include "game/controller/weapon_skill.h"
#include "game/controller/whoosh_timer.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Quill {
class IAudioManager;
}
namespace Runtime {
class Collider2D;
class FixedJoint2D;
class GameObject;
class WheelJoint2D;
} // namespace Runtime

namespace Karvo::Controller {

/// The sword's skill: spins the weapon on its wheel-joint motor (speed and torque from the
/// template) for `kSpinSeconds`, its collider a trigger meanwhile (it hurts through the weapon's
/// trigger rule and pushes nothing), with a fire effect and whooshes.
///
/// Joint layout: the weapon's weld (FixedJoint2D) holds it in the hand; the wheel joint (to the
/// same lower arm, disabled while idle) takes over for a motion, with the weld off. At the end the
/// weld is on again, and a re-enabled joint puts the weapon back at its template pose, so the
/// blade returns to its grip. Both joints connect the lower arm, so the arm aiming
/// finds the same chain either way. Main thread only.
class ForceRotate : public WeaponSkill {
public:
    static constexpr float kSpinSeconds = 2.0F;
    static constexpr float kWhooshInterval = 0.2F;

    /// Fire effect shown while spinning; may be empty.
    Runtime::Ref<Runtime::GameObject> fire;
    /// A motion is under way.
    bool isRotating = false;
    WhooshTimer whoosh;
    /// The weapon's wheel joint and collider, found at Awake on this object (a skill without the
    /// wheel fails at Start).
    Runtime::Ref<Runtime::WheelJoint2D> wheelJoin;
    Runtime::Ref<Runtime::Collider2D> myCollider;
    /// The weld that holds the weapon while idle, found at Awake; may be empty.
    Runtime::Ref<Runtime::FixedJoint2D> holder;
    /// Resolved at creation; null means no sounds.
    std::shared_ptr<Quill::IAudioManager> audioManager;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Fire(Engine::Entities::WeaponType type, Engine::Entities::FactionType faction, float damage) override;

protected:
    /// Discharges (false when the skill cannot act) and starts a motion: trigger collider, fire
    /// shown, the wheel in charge.
    bool BeginMotion();
    /// Turns the motor to `degreesPerSecond` (the template's torque), from a standstill command.
    void Drive(float degreesPerSecond);
    /// Ends the motion: solid collider, motor off, fire hidden, the weapon back in the hand.
    void EndMotion();
    /// Runs `step` `seconds` from now, unless this component is gone by then.
    void After(float seconds, std::function<void()> step);

private:
    void ShowFire(bool shown);
};

} // namespace Karvo::Controller
