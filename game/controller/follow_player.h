#pragma once
#include "game/controller/follow_controller.h"
#include "game/entities/i_target_steering.h"
#include "game/entities/match_rules.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

class Ragdoll;

namespace Karvo::Controller {

/// The CPU's aim follower: puts the aim target on the opponent's location every frame. Also holds
/// the CPU's direction rule and its versus-mode side-step flag, which every CPU fighter shares.
/// Main thread only.
class FollowPlayer : public FollowController, public Engine::Entities::ITargetSteering {
public:
    /// Below this |x| of the unit direction the versus CPU counts as right above or below.
    static constexpr float kAlignedX = 0.2F;

    /// Set by the direction rule when it replaced x for a side-step; shared by every CPU fighter
    /// and follower for the whole process (never reset between matches).
    static inline bool forceX = false;

    /// The fighter that owns this follower (template).
    Runtime::Ref<Ragdoll> me;

    /// The CPU's direction: the unit vector from `myPosition` to `playerPosition`. In a campaign
    /// match (`mode`, the asking fighter's rules) that is all. In versus, a direction within kAlignedX of vertical gets x = ±1
    /// (−1 when x ≤ 0) and sets forceX, unless forceX was already set; any other call clears
    /// forceX. So the result is no longer of unit length on a side-step.
    static Runtime::Vector2 GetDirection(Runtime::Vector2 playerPosition, Runtime::Vector2 myPosition,
                                        Engine::Entities::MatchRules::GameMode mode);

    Ragdoll* Player() const { return _player.get(); }
    void SetPlayer(Ragdoll* player) override { _player = player; }

    /// Anchor to the head, query the rule (only its flag matters here), target on the opponent.
    void Update() override;

private:
    Runtime::Ref<Ragdoll> _player;
};

} // namespace Karvo::Controller
