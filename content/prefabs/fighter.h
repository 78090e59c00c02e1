#pragma once
#include <functional>

#include "content/prefabs/fighter_body.h"
#include "game/entities/faction_type.h"
#include "runtime/core/color.h"
#include "runtime/core/vector2.h"

class Ragdoll;

namespace Engine::Components {
class Health;
} // namespace Engine::Components

namespace Karvo::Controller {
class FollowController;
class PlayerLimbIK;
class RagdollController;
} // namespace Karvo::Controller

namespace Karvo::Content {

/// Resource path of the full fighter: the body of kFighterBodyPath with the fighter entity, its
/// health and bar, a stun, the six weapons (Boxer in hand) and the locomotion, whose hole
/// bounce listens to the body's trigger event.
inline constexpr const char* kFighterPath = "Prefabs/Ragdoll/Fighter";

/// Adds the locomotion to a fighter root; steering subclasses supply their own.
using AddLocomotion = std::function<Controller::RagdollController&(Runtime::GameObject& root)>;
/// Adds the aim follower to a fighter's aim target object (the fighter entity is built by then).
using AddAimFollower = std::function<Controller::FollowController&(Runtime::GameObject& aim, Ragdoll& fighter)>;

/// Added to the arm aiming's angles so that a held weapon, which lies across the forearm, points
/// at the aim target (degrees).
inline constexpr float kWeaponAimAngleOffset = -90.0F;

/// What a fighter template built.
struct FighterParts {
    FighterBodyParts body;
    Ragdoll* ragdoll = nullptr;
    Engine::Components::Health* health = nullptr;
    Controller::RagdollController* controller = nullptr;
    /// The fighter's reference point (Ragdoll::Location).
    Runtime::GameObject* location = nullptr;
    /// With an aim follower: the anchor that follows the head, and on the aim target under it
    /// the arm aiming and the follower. Null otherwise.
    Runtime::GameObject* aimAnchor = nullptr;
    Controller::PlayerLimbIK* limbIK = nullptr;
    Controller::FollowController* follower = nullptr;
};

/// Builds a fighter at `position` (root at the hip, feet FighterRootHeight() below) under
/// `parent`. `addLocomotion` adds the controller (a plain RagdollController when empty);
/// `addFollower`, when given, adds the aim object with the arm aiming and that follower (without
/// one the arms keep the body's resting pose).
FighterParts BuildFighter(Runtime::Transform* parent, Runtime::Vector2 position, Engine::Entities::FactionType faction,
                          Runtime::Color color, const AddLocomotion& addLocomotion = {},
                          const AddAimFollower& addFollower = {});

/// Adds the fighter entity, health, stun, weapons, locomotion and (with `addFollower`) the arm
/// aiming to a built body.
FighterParts CompleteFighter(const FighterBodyParts& body, Engine::Entities::FactionType faction, Runtime::Color color,
                             const AddLocomotion& addLocomotion = {}, const AddAimFollower& addFollower = {});

/// Registers kFighterPath (an Ally at the parent's position).
void RegisterFighter();

} // namespace Karvo::Content
