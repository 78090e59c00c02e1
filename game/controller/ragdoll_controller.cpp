/*
 * Moves a fighter's ragdoll and ends its life. Awake finds the Ragdoll, creature and boot that the
 * other methods work on, and each of them copes with a missing one. Every physics step checks
 * life, falling out and wedging, in that order, before moveVector becomes velocity and impulses on
 * the centre body. Both ways to die pass through Die, which succeeds once: OnIncapacitated fades
 * the limbs before destroying the object, while FallingDeath destroys it directly.
 */
#include "game/controller/ragdoll_controller.h"

#include <algorithm>
#include <cmath>

#include "game/controller/force_boot.h"
#include "game/controller/i_fire.h"
#include "game/controller/limb_gravity.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/rigidbody_2d.h"

namespace Karvo::Controller {

using RagdollCreatures::RagdollCreature;
using RagdollCreatures::RagdollLimb;
using Runtime::Rigidbody2D;
using Runtime::Vector2;

namespace {

// Null when the creature has no centre limb or that limb has no body; callers then leave the
// fighter unmoved.
Rigidbody2D* CentreBody(const RagdollCreature& creature) {
    const RagdollLimb* centre = creature.centerOfMass.get();
    return centre != nullptr ? centre->rigidbody.get() : nullptr;
}

/// Sets every limb body's velocity to `velocity`.
void SetAllVelocities(const RagdollCreature& creature, Vector2 velocity) {
    for (const auto& ref : creature.ragdollLimbs) {
        if (const RagdollLimb* limb = ref.get()) {
            if (Rigidbody2D* body = limb->rigidbody.get()) {
                body->SetVelocity(velocity);
            }
        }
    }
}

ForceBoot* ForceBootOf(const Engine::Entities::Weapon& weapon) { return weapon.GetComponent<ForceBoot>(); }

} // namespace

void RagdollController::Awake() {
    isCPU = IsCpuController();
    // CPU fighters jump with this copy, so changing jumpForce after Awake does not alter their
    // jumps. The hole bounce and the wedge release still use jumpForce.
    jumpForceCpu = static_cast<float>(jumpForce);
    // A negative index means there is no such layer, and the hole bounce is then off.
    _holeLayer = Runtime::PhysicsLayers::NameToLayer("Hole");
    // A Ragdoll assigned before Awake is kept.
    if (!ragdoll) {
        ragdoll = GetComponent<Ragdoll>();
    }
    creature = GetComponent<RagdollCreature>();
    Ragdoll* fighter = ragdoll.get();
    if (fighter == nullptr) {
        Runtime::Log::Error("RagdollController on '" + gameObject().name() + "' has no Ragdoll: it will not move or die.");
        return;
    }
    // A template without a default weapon only means no ForceBoot; the fighter still takes hits
    // and dies (stopping the wiring here would leave an immortal fighter).
    if (const Engine::Entities::Weapon* weapon = fighter->Weapon()) {
        forceBoot = ForceBootOf(*weapon);
    } else {
        Runtime::Log::Warning("Fighter '" + gameObject().name() + "' has no default weapon.");
    }
    if (RagdollCreature* body = creature.get()) {
        body->SetFaction(fighter->Faction());
    }
}

void RagdollController::Start() {
    if (const Ragdoll* fighter = ragdoll.get()) {
        SetColor(fighter->Color());
    }
}

void RagdollController::Update() {}

void RagdollController::SetColor(Runtime::Color color) {
    _color = color;
    if (const RagdollCreature* body = creature.get()) {
        for (const auto& ref : body->ragdollLimbs) {
            if (RagdollLimb* limb = ref.get()) {
                limb->SetColor(color);
            }
        }
    }
}

void RagdollController::SetJustAppear() {
    if (const RagdollCreature* body = creature.get()) {
        for (const auto& ref : body->ragdollLimbs) {
            if (RagdollLimb* limb = ref.get()) {
                limb->JustAppear(true);
            }
        }
    }
}

// A weapon without a ForceBoot sets this to null, which returns FixedUpdate to plain walking and
// jumping.
void RagdollController::OnWeaponEquipped(Engine::Entities::Weapon& weapon) { forceBoot = ForceBootOf(weapon); }

void RagdollController::SetForceBoot(ForceBoot* boot) { forceBoot = boot; }

void RagdollController::SetBottomLocation(Runtime::GameObject* marker) { bottomLocation = marker; }

void RagdollController::AddForce(Vector2 force) {
    const RagdollCreature* body = creature.get();
    Rigidbody2D* centre = body != nullptr ? CentreBody(*body) : nullptr;
    if (centre == nullptr) {
        return;
    }
    // Gives the whole body the centre's horizontal speed and no vertical speed, so earlier falling
    // or rising does not weaken or add to the impulse. The impulse itself acts on the centre
    // alone, and the joints pull the other limbs along.
    SetAllVelocities(*body, {centre->velocity().x, 0.0F});
    centre->AddForce(force, Runtime::ForceMode2D::Impulse);
}

void RagdollController::OnFire() {
    const Ragdoll* fighter = ragdoll.get();
    Engine::Entities::Weapon* weapon = fighter != nullptr ? fighter->Weapon() : nullptr;
    if (weapon == nullptr) {
        return;
    }
    // A weapon whose object has no IFire component simply does nothing on fire.
    if (IFire* action = weapon->GetComponent<IFire>()) {
        action->Fire(weapon->type, fighter->Faction(), weapon->GetDamage());
    }
}

void RagdollController::FixedUpdate() {
    Ragdoll* fighter = ragdoll.get();
    RagdollCreature* body = creature.get();
    if (fighter == nullptr || body == nullptr || !fighter->IsAlive()) {
        return;
    }
    const RagdollLimb* centreLimb = body->centerOfMass.get();
    if (centreLimb != nullptr) {
        // With the marker at y = 0, the fighter is lost once its centre sinks below
        // -kFallOutDepth. Without a marker this check is skipped. The step must end here because
        // the object has just been handed to Destroy.
        if (const Runtime::GameObject* bottom = bottomLocation.get();
            bottom != nullptr && bottom->transform().position().y > centreLimb->transform().position().y + kFallOutDepth) {
            FallingDeath();
            return;
        }
    }
    const bool grounded = body->isGrounded;
    const Vector2 m = moveVector;
    if (centreLimb != nullptr) {
        const Vector2 at = centreLimb->transform().position();
        const bool steering = std::abs(m.x) >= kDeadZone || std::abs(m.y) >= kDeadZone;
        // The watch is stepped before any motion, with the position this step started from. When
        // it reports a wedge the step ends, so walking and jumping do not act on top of the
        // release impulse.
        if (_wedge.Step(at, grounded, steering, Runtime::Time::fixedDeltaTime())) {
            FreeFromWedge(at);
            return;
        }
    }
    const float speed = static_cast<float>(grounded ? movementSpeed : jumpMovementSpeed);
    Rigidbody2D* centre = CentreBody(*body);
    if (centre == nullptr) {
        return;
    }

    DampFeetAndSetGravity(*body, grounded, *this);

    float jump = 0.0F;
    // There is no delay between jumps: each grounded step with the stick up jumps again. Clearing
    // the vertical velocity before the impulse keeps repeated jumps from adding up.
    if (grounded && m.y > kDeadZone) {
        jump = isCPU ? jumpForceCpu : static_cast<float>(jumpForce);
    }
    // The hip muscle lets go while the centre rises and works again once it is level or falling.
    if (RagdollLimb* hip = body->hipLimb.get()) {
        hip->isMuscleActive = centre->velocity().y <= 0.0F;
    }
    // With the default tuning a full right stick gives 18 on the ground and 8 in the air.
    const float target = std::abs(m.x) < kDeadZone ? 0.0F : m.x * speed;

    // 1e-10 is 1e-5 squared, so the block is skipped when target and jump are both practically
    // zero. The centre's velocity is then left to the physics.
    if (target * target + jump * jump >= 1e-10F) {
        // A boot replaces both the walking and the jump below; it receives their values scaled by
        // kForceBootShare.
        if (ForceBoot* boot = forceBoot.get()) {
            boot->AddForce({target * kForceBootShare, jump * kForceBootShare});
        } else {
            // A stick in the dead zone sets no walking target: jumping straight up keeps the
            // centre's horizontal speed instead of halving it toward 0 on every jump step.
            if (!fighter->IsHitted() && target != 0.0F) {
                const Vector2 c = centre->velocity();
                // On a turn against the motion the whole ragdoll stops horizontally first,
                // otherwise the limbs' old momentum would drag against the new direction. All
                // limbs take the centre's vertical speed here.
                if ((target < 0.0F && c.x > 0.0F) || (target > 0.0F && c.x < 0.0F)) {
                    SetAllVelocities(*body, {0.0F, c.y});
                }
                // Read again because the turn above may have just set x to 0.
                const Vector2 v = centre->velocity();
                // At a fixed step of 0.02 s and a factor of 25, k is 0.5: from rest toward 18 the
                // speed goes 9, 13.5, 15.75. The upper clamp stops a large step or factor from
                // overshooting the target.
                const float k = std::clamp(Runtime::Time::fixedDeltaTime() * static_cast<float>(movementLerpFactor), 0.0F, 1.0F);
                centre->SetVelocity({v.x + (target - v.x) * k, v.y});
            }
            if (jump > 0.0F) {
                // Comes after the walking so that every limb leaves the ground with the horizontal
                // speed just computed.
                SetAllVelocities(*body, {centre->velocity().x, 0.0F});
                centre->AddForce({0.0F, jump}, Runtime::ForceMode2D::Impulse);
            }
        }
    }

    const bool isSit = m.x < kDeadZone && m.y < -kDeadZone;
    // Exactly 0: the walk flags stay set whenever the centre is not perfectly at rest vertically.
    body->PlayWalkAnimation(m, isSit, centre->velocity().y == 0.0F);
}

void RagdollController::OnRagdollLimbTriggerEnter2D(RagdollLimb&, Runtime::Collider2D& collider) {
    if (_holeLayer < 0 || collider.gameObject().layer != _holeLayer) {
        return;
    }
    const RagdollCreature* body = creature.get();
    Rigidbody2D* centre = body != nullptr ? CentreBody(*body) : nullptr;
    if (centre == nullptr) {
        return;
    }
    // Stopping the centre first makes the bounce independent of how fast it fell in. The other
    // limbs keep their velocity.
    centre->SetVelocity(Vector2::zero());
    centre->AddForce({0.0F, static_cast<float>(jumpForce)}, Runtime::ForceMode2D::Impulse);
}

void RagdollController::SetMapCentre(Vector2 centre) {
    _mapCentre = centre;
    // Until this is set, a wedged fighter is pushed straight up.
    _hasMapCentre = true;
}

// Lets the weapon's colliders pass through nearby map pieces for kWedgeReleaseSeconds, then throws
// the fighter with a jump-sized impulse. An unarmed fighter only gets the throw.
void RagdollController::FreeFromWedge(Vector2 at) {
    if (const Ragdoll* fighter = ragdoll.get(); fighter != nullptr && fighter->Weapon() != nullptr) {
        const std::vector<Runtime::Collider2D*> parts =
            fighter->Weapon()->gameObject().GetComponentsInChildren<Runtime::Collider2D>();
        const int mapMask = Runtime::PhysicsLayers::GetMask({"Border", "Platform"});
        for (Runtime::Collider2D* part : parts) {
            const Runtime::Bounds box = part->bounds();
            // Half the box's diagonal plus a margin of 0.5, so the circle covers the whole part: a
            // 3 by 4 box gives 5 * 0.5 + 0.5 = 3.
            const float reach = box.size().magnitude() * 0.5F + 0.5F;
            const Runtime::Ref<Runtime::Collider2D> own(part);
            for (Runtime::Collider2D* piece : Runtime::Physics2D::OverlapCircleAll(box.center, reach, mapMask)) {
                Runtime::Physics2D::IgnoreCollisionFor(own, Runtime::Ref<Runtime::Collider2D>(piece), kWedgeReleaseSeconds);
            }
        }
    }
    Vector2 toward = Vector2::up();
    // Too close to the map centre, the direction to it means little, so up is kept. A centre
    // straight to the right gives (1, 0) + (0, 1), a diagonal push.
    if (_hasMapCentre && Vector2::Distance(_mapCentre, at) > WedgeWatch::kStillDistance) {
        toward = (_mapCentre - at).normalized() + Vector2::up();
    }
    Runtime::Log::Info("A wedged fighter is freed");
    AddForce(toward.normalized() * static_cast<float>(jumpForce));
}

// Returns true only for the call that actually ends the fighter, so callers can start one-time
// work on it. Without a Ragdoll it returns false and leaves _ended unset.
bool RagdollController::Die() {
    Ragdoll* fighter = ragdoll.get();
    if (_ended || fighter == nullptr) {
        return false;
    }
    _ended = true;
    fighter->Kill(false);
    if (RagdollCreature* body = creature.get()) {
        // PlayerLimbIK stops aiming when it sees this flag; otherwise it would switch the arm
        // muscles back on during the fade.
        body->isDead = true;
    }
    return true;
}

void RagdollController::OnIncapacitated() {
    if (!Die()) {
        return;
    }
    RagdollCreature* body = creature.get();
    if (body == nullptr) {
        // Without a creature there are no limbs to fade. Die has already succeeded, but
        // FallingDeath ignores its result and still finishes the removal.
        FallingDeath();
        return;
    }
    body->DeactivateAllMuscles();
    // The callback runs after the fade, and the controller may be gone by then, for example
    // through FallingDeath. The Ref lets it notice and skip OnDie.
    Runtime::Ref<RagdollController> self(this);
    auto gone = [self] {
        RagdollController* c = self.get();
        if (c == nullptr) {
            return;
        }
        if (Ragdoll* r = c->ragdoll.get(); r != nullptr && r->OnDie) {
            r->OnDie();
        }
        Runtime::Destroy(c->gameObject());
    };
    // Only the last existing limb carries the callback, so the end of the fade is handled once
    // rather than once per limb.
    RagdollLimb* last = nullptr;
    for (const auto& ref : body->ragdollLimbs) {
        if (RagdollLimb* limb = ref.get()) {
            last = limb;
        }
    }
    for (const auto& ref : body->ragdollLimbs) {
        if (RagdollLimb* limb = ref.get(); limb != nullptr && limb != last) {
            limb->Dying({});
        }
    }
    // A blink without a sprite never ends; the fighter must still go after the fade's length.
    if (last != nullptr && last->sprite() != nullptr) {
        last->Dying(gone);
    } else {
        Runtime::GameLoop::Current().timers().After(kDeathFadeSeconds, Runtime::TimeKind::Game, *this, gone);
    }
}

void RagdollController::FallingDeath() {
    // Also when the fade is already running: falling out ends the fighter at once.
    Die();
    // OnDie runs before Destroy, while the fighter's object is still there for its handler.
    if (Ragdoll* r = ragdoll.get(); r != nullptr && r->OnDie) {
        r->OnDie();
    }
    Runtime::Destroy(gameObject());
}

} // namespace Karvo::Controller
