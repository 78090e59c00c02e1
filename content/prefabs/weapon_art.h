#pragma once
#include <vector>

#include "game/entities/weapon_type.h"
#include "runtime/core/vector2.h"

namespace Runtime {
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace Runtime

namespace Karvo::Content {

// Each weapon's drawing, lying along local +x from the grip (the hand) at the origin. The held
// weapons, their flying copies and the set-up screens' previews all draw through these, so a
// weapon looks the same everywhere. Parts go on `on` and on children of it; `order` is the
// sorting order of the back-most part.

/// Radius of a boxing glove's fist.
inline constexpr float kGloveRadius = 0.2F;
/// The soccer ball's radius and its centre ahead of the hand.
inline constexpr float kBallRadius = 0.27F;
inline constexpr Runtime::Vector2 kBallCentre{0.22F, 0.0F};

/// A boxing glove punching along +x with the thumb toward +y; returns the cuff's sprite (white,
/// so a charge can tint it).
Runtime::SpriteRenderer& DrawGlove(Runtime::GameObject& on, int order);
/// The soccer ball with its patches; returns the ball.
Runtime::SpriteRenderer& DrawBall(Runtime::GameObject& on, int order);
/// A sword: blade, fuller, guard, hilt and pommel; returns the blade.
Runtime::SpriteRenderer& DrawSword(Runtime::GameObject& on, int order);
/// A lance: the shaft with its vamplate and stripes; returns the shaft.
Runtime::SpriteRenderer& DrawLance(Runtime::GameObject& on, int order);
/// A spear: the wooden shaft, the leaf head and its binding; returns the head.
Runtime::SpriteRenderer& DrawSpear(Runtime::GameObject& on, int order);
/// An axe: handle on `on`, head and cap on children, the head's edge toward −y; returns the head.
Runtime::SpriteRenderer& DrawAxe(Runtime::GameObject& on, int order);

/// Outlines of the drawn parts, for the colliders that match them.
std::vector<Runtime::Vector2> SwordBladeOutline();
std::vector<Runtime::Vector2> LanceShaftOutline();
std::vector<Runtime::Vector2> SpearHeadOutline();
/// The axe head as a held axe carries it (turned a quarter, blade along −y).
std::vector<Runtime::Vector2> AxeHeadOutline();

/// A point of a drawing along +x as it lies on a TurnedBack child: along −y.
Runtime::Vector2 Down(Runtime::Vector2 p);

/// A child of `weapon` turned a quarter back, so a drawing along its +x lies along the weapon's
/// −y (the weapons whose skills launch along −up are drawn on one).
Runtime::GameObject& TurnedBack(Runtime::GameObject& weapon);

/// The whole drawing of `type` (the pair of gloves for the boxer) on a new object under `parent`
/// (the scene root when null), grip at its origin. Nothing for Random.
Runtime::GameObject& BuildWeaponArt(Runtime::Transform* parent, Engine::Entities::WeaponType type, int order);

} // namespace Karvo::Content
