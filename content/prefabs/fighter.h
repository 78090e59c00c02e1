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
class RagdollController;
} // namespace Karvo::Controller

namespace Karvo::Content {

/// Resource path of the full fighter: the body of kFighterBodyPath with the fighter entity, its
/// health and bar, a stun, the six weapons (Boxer in hand) and the locomotion, whose hole
/// bounce listens to the body's trigger event.
inline constexpr const char* kFighterPath = "Prefabs/Ragdoll/Fighter";

/// Adds the locomotion to a fighter root; steering subclasses supply their own.
using AddLocomotion = std::function<Controller::RagdollController&(Runtime::GameObject& root)>;

/// What a fighter template built.
struct FighterParts {
    FighterBodyParts body;
    Ragdoll* ragdoll = nullptr;
    Engine::Components::Health* health = nullptr;
    Controller::RagdollController* controller = nullptr;
    /// The fighter's reference point (Ragdoll::Location).
    Runtime::GameObject* location = nullptr;
};

/// Builds a fighter at `position` (root at the hip, feet FighterRootHeight() below) under
/// `parent`. `addLocomotion` adds the controller (a plain RagdollController when empty).
FighterParts BuildFighter(Runtime::Transform* parent, Runtime::Vector2 position, Engine::Entities::FactionType faction,
                          Runtime::Color color, const AddLocomotion& addLocomotion = {});

/// Adds the fighter entity, health, stun, weapons and locomotion to a built body.
FighterParts CompleteFighter(const FighterBodyParts& body, Engine::Entities::FactionType faction, Runtime::Color color,
                             const AddLocomotion& addLocomotion = {});

/// Registers kFighterPath (an Ally at the parent's position).
void RegisterFighter();

} // namespace Karvo::Content
