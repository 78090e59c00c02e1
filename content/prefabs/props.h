#pragma once

namespace Runtime {
class GameObject;
class Transform;
} // namespace Runtime

namespace Karvo::Content {

/// A pistol lying about: an "Equipable" item (a pick-up trigger around it) with a Gun whose
/// muzzle fires kPropBulletPath, held barrel first along the forearm and kept upright by a
/// RotationFlipper.
inline constexpr const char* kPropGunPath = "Prefabs/Props/Gun";
/// A club: an "Equipable" item with nothing to fire; held, it swings with the arm.
inline constexpr const char* kPropClubPath = "Prefabs/Props/Club";
/// A bullet tagged "Bullet" on the "Bullet" layer (bullets pass through each other), without
/// gravity; it ends at its first contact or after its lifetime.
inline constexpr const char* kPropBulletPath = "Prefabs/Props/Bullet";
/// The physics layer of bullets.
inline constexpr const char* kBulletLayer = "Bullet";

/// Registers the three templates (and the tags they use).
void RegisterProps();

} // namespace Karvo::Content
