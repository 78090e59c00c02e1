#pragma once
#include "game/controller/ragdoll_controller.h"
#include "game/entities/i_target_steering.h"
#include "runtime/core/ref.h"

class Ragdoll;

namespace Karvo::Controller {

/// The CPU's steering, on a CPU fighter's root object in place of the plain locomotion: every
/// frame it steers along the direction rule toward the opponent, takes the versus side-step
/// impulse when the rule asks for one, and fires on a timer once the opponent is within range.
/// Stops steering (keeping its last moveVector) while either fighter is dead. Main thread only.
class EnemyController : public RagdollController, public Engine::Entities::ITargetSteering {
public:
    /// Farthest distance between the two locations at which the CPU fires, world units.
    static constexpr float kFireRange = 10.0F;
    /// Horizontal impulse of a side-step per unit of direction x, N·s.
    static constexpr float kSideStepImpulse = 500.0F;

    /// Seconds between fire attempts.
    float timeToFire = 1.0F;
    /// Seconds accumulated toward the next attempt; keeps growing while out of range.
    float timeFireProcess = 0.0F;

    /// The opponent to chase.
    Ragdoll* Player() const { return _player.get(); }
    void SetPlayer(Ragdoll* player) override { _player = player; }

    void Update() override;

protected:
    bool IsCpuController() const override { return true; }

private:
    Runtime::Ref<Ragdoll> _player;
};

} // namespace Karvo::Controller
