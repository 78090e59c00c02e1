#pragma once
#include "game/controller/locomotion_tuning.h"
#include "game/controller/wedge_watch.h"
#include "game/entities/i_locomotion.h"
#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

class Ragdoll;
class ForceBoot;

namespace Runtime {
class Collider2D;
class GameObject;
struct Collision2D;
} // namespace Runtime

namespace RagdollCreatures {
class RagdollCreature;
class RagdollLimb;
} // namespace RagdollCreatures

namespace Karvo::Controller {

/// The fighters' locomotion, on the fighter's root object next to the body and the fighter
/// entity (added after both). Turns `moveVector` (joystick units, ±1) into physics on the body
/// every physics step: walking pulls the centre body's horizontal velocity toward a target speed,
/// a held stick jumps with an impulse while grounded, gravity scales switch between ground, rising
/// and falling, the hip muscle straightens the torso while not rising. It ends the fighter when it
/// falls below the stage or is knocked out (OnIncapacitated, which the fighter template hooks to
/// the health), bounces it out of holes and fires the equipped weapon's action. The physics step
/// allocates nothing. Main thread only.
class RagdollController : public Runtime::Component, public Engine::Entities::ILocomotion, public LocomotionTuning {
public:
    /// How far (world units) the centre may fall below the bottom marker before the fighter is gone.
    static constexpr float kFallOutDepth = 10.0F;
    /// Stick values within ±this count as not pressed.
    static constexpr float kDeadZone = 0.5F;
    /// Share of the pull and jump a ForceBoot weapon receives as boot impulses.
    static constexpr float kForceBootShare = 0.25F;
    /// Length of the death fade of the limbs, seconds.
    static constexpr float kDeathFadeSeconds = 2.0F;
    /// Game seconds a freed fighter's weapon passes through the map pieces it was caught on.
    static constexpr float kWedgeReleaseSeconds = 1.0F;

    /// The fighter entity (template).
    Runtime::Ref<Ragdoll> ragdoll;
    /// The body, found on this object at creation.
    Runtime::Ref<RagdollCreatures::RagdollCreature> creature;
    /// Steering input, written by the steering every frame.
    Runtime::Vector2 moveVector{};
    /// The equipped weapon's ForceBoot, or none.
    Runtime::Ref<ForceBoot> forceBoot;
    /// The stage's bottom marker; none means no fall-out test.
    Runtime::Ref<Runtime::GameObject> bottomLocation;
    /// True for the CPU's controller.
    bool isCPU = false;
    /// Jump impulse used when isCPU; = jumpForce at creation.
    float jumpForceCpu = 0.0F;

    /// If the body has a centre body: every limb's velocity becomes (centre's x velocity, 0), then
    /// `force` (N·s) is applied to the centre as an impulse.
    void AddForce(Runtime::Vector2 force);
    /// JustAppear on every limb: a spawned fighter falls through the first platform it meets.
    void SetJustAppear() override;
    /// Stores the fighter's colour and tints every limb with it.
    void SetColor(Runtime::Color color);
    /// The ForceBoot of a newly equipped weapon, or none.
    void OnWeaponEquipped(Engine::Entities::Weapon& weapon) override;
    void SetForceBoot(ForceBoot* boot);
    void SetBottomLocation(Runtime::GameObject* marker);
    /// The middle of the playable rectangle, where a wedged fighter is pushed; until set, straight up.
    void SetMapCentre(Runtime::Vector2 centre);

    /// Calls the equipped weapon's IFire action with its type, the fighter's faction and its damage
    /// under the match rules; nothing without a weapon or an action.
    virtual void OnFire();

    /// The hole bounce: a limb entering a trigger on the "Hole" layer zeroes the centre's velocity
    /// and throws it up with jumpForce. Connected to the body's trigger event by the template.
    void OnRagdollLimbTriggerEnter2D(RagdollCreatures::RagdollLimb& sender, Runtime::Collider2D& collider);
    /// Connected to the body's contact events by the template; nothing to do.
    void OnRagdollLimbCollisionEnter2D(RagdollCreatures::RagdollLimb&, const Runtime::Collision2D&) {}
    void OnRagdollLimbCollisionExit2D(RagdollCreatures::RagdollLimb&, const Runtime::Collision2D&) {}

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

protected:
    /// True for the CPU's controller (the enemy steering overrides it).
    virtual bool IsCpuController() const { return false; }

public:
    /// Health ran out: limp body, a 2 s fade of every limb, then OnDie and the object is gone.
    void OnIncapacitated();

private:
    /// Fell below the stage: OnDie and the object is gone at once.
    void FallingDeath();
    /// Marks the fighter and body dead; false when the fighter already was.
    bool Die();
    /// The wedge rule's release: the weapon ignores the nearby map pieces for kWedgeReleaseSeconds
    /// and the body is thrown with the jump impulse toward the map centre (and up).
    void FreeFromWedge(Runtime::Vector2 at);

    Runtime::Color _color = Runtime::Color::white();
    // Set once either death path has run, so a second report (another fatal hit) does nothing.
    bool _ended = false;
    int _holeLayer = -1;
    WedgeWatch _wedge;
    Runtime::Vector2 _mapCentre{};
    bool _hasMapCentre = false;
};

} // namespace Karvo::Controller
