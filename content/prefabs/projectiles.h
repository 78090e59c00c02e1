#pragma once

namespace Karvo::Content {

/// Resource paths of the projectile templates. Each is a kinematic body with a trigger on the
/// weapon layer (it passes through the map and through its own side), a Flyer, a spark and a
/// blink on every drawn part, so the whole projectile fades.
/// The thrown axe: spun and flown by its thrower's tweens.
inline constexpr const char* kAxeFlyerPath = "Prefabs/Weapons/AxeFlyer";
/// A flying boxing glove, fist first along its local −y.
inline constexpr const char* kBoxerFlyerPath = "Prefabs/Weapons/BoxerFlyer";
/// A bullet.
inline constexpr const char* kBulletPath = "Prefabs/Weapons/Bullet";

/// Registers the three templates (built at the scene root, or under the given parent).
void RegisterProjectiles();

} // namespace Karvo::Content
