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

/// Builds one weapon object per kind in kWeaponKinds order (Boxer first) at the right hand of
/// `body`, welded to the lower arm, each with its body, collider, spark and skill, and adds them
/// to `fighter.weaponList`. All start hidden; Ragdoll::SetWeapon shows one.
void BuildFighterWeapons(Ragdoll& fighter, const FighterBodyParts& body);

} // namespace Karvo::Content
