#pragma once
#include <vector>

#include "content/prefabs/fighter_body.h"
#include "runtime/core/vector2.h"

class Ragdoll;

namespace Runtime {
class GameObject;
class SpriteRenderer;
} // namespace Runtime

namespace Karvo::Content {

/// The physics layer of held weapons: hits fighters and other weapons, passes through the map
/// so a blade never props its holder up on the ground.
inline constexpr const char* kWeaponLayer = "Weapon";

/// The index of kWeaponLayer, defined on first use with its map collisions off.
int WeaponLayer();

/// Draws an axe on `on` (handle on it, head and cap on children), lying along local +x with the
/// head's edge toward −y; returns the head's sprite.
Runtime::SpriteRenderer& DrawAxe(Runtime::GameObject& on, int order);
/// The outline of the axe head as a held axe carries it (blade along −y), for colliders.
std::vector<Runtime::Vector2> AxeHeadOutline();
/// A child of `weapon` turned a quarter back, so a drawing along its +x lies along the weapon's
/// −y (the weapons whose skills launch along −up are drawn on one).
Runtime::GameObject& TurnedBack(Runtime::GameObject& weapon);
/// Draws a boxing glove on `on` (fist on it, cuff and thumb on children), punching along local
/// +x with the thumb toward +y; returns the cuff's sprite (white, so a charge can tint it).
Runtime::SpriteRenderer& DrawGlove(Runtime::GameObject& on, int order);

/// Builds one weapon object per kind in kWeaponKinds order (Boxer first) at the right hand of
/// `body`, welded to the lower arm, each with its body, collider, spark and skill, and adds them
/// to `fighter.weaponList`. All start hidden; Ragdoll::SetWeapon shows one.
void BuildFighterWeapons(Ragdoll& fighter, const FighterBodyParts& body);

} // namespace Karvo::Content
