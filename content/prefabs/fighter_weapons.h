#pragma once
#include "content/prefabs/fighter_body.h"

class Ragdoll;

namespace Karvo::Content {

/// The physics layer of held weapons: hits fighters and other weapons, passes through the map
/// so a blade never props its holder up on the ground.
inline constexpr const char* kWeaponLayer = "Weapon";

/// Builds one weapon object per kind in WeaponType order (Boxer first) at the right hand of
/// `body`, welded to the lower arm, each with its body, collider, spark and skill, and adds them
/// to `fighter.weaponList`. All start hidden; Ragdoll::SetWeapon shows one.
void BuildFighterWeapons(Ragdoll& fighter, const FighterBodyParts& body);

} // namespace Karvo::Content
