#pragma once
#include "content/prefabs/fighter.h"

namespace Karvo::Content {

/// The match fighters, each built at the parent's position (root at the hip). Each carries its
/// own steering and aim follower; the match hands the joystick (SetJoyStick) or the opponent
/// (SetPlayer), the weapon and the health.
/// The player's fighter: Ally, joystick steering, aims where the stick points.
inline constexpr const char* kPlayerFighterPath = "Prefabs/Ragdoll/Player";
/// A campaign enemy: Enemy, CPU steering, aims at its opponent.
inline constexpr const char* kEnemyFighterPath = "Prefabs/Ragdoll/Enemy";
/// The campaign boss: an enemy kBossScale times the size, crowned.
inline constexpr const char* kBossFighterPath = "Prefabs/Ragdoll/Boss";
/// The second person's fighter in versus: Enemy side, joystick steering.
inline constexpr const char* kPlayer2FighterPath = "Prefabs/Ragdoll/Player2";
/// The versus CPU: Enemy, CPU steering.
inline constexpr const char* kCpuFighterPath = "Prefabs/Ragdoll/Cpu";

/// How much bigger the boss is than the other fighters.
inline constexpr float kBossScale = 1.3F;

/// A fighter steered by a joystick (PlayerController, FollowJoyStick).
FighterParts BuildJoystickFighter(Runtime::Transform* parent, Runtime::Vector2 position,
                                  Engine::Entities::FactionType faction, Runtime::Color color);
/// A fighter steered by the CPU (EnemyController, FollowPlayer).
FighterParts BuildCpuFighter(Runtime::Transform* parent, Runtime::Vector2 position, Runtime::Color color);
/// The boss: a CPU fighter scaled by kBossScale about its root, wearing a crown.
FighterParts BuildBossFighter(Runtime::Transform* parent, Runtime::Vector2 position);

/// Registers the five paths above.
void RegisterFighterVariants();

} // namespace Karvo::Content
