#pragma once
#include "runtime/core/transform.h"
#include "runtime/core/vector2.h"
#include "runtime/tween/tween.h"

namespace Runtime::Tweens {

// Each tween reads its start value when it begins playing, so a relative (`By`) tween adds to
// wherever the object is then. A tween of a destroyed object does nothing. Durations in seconds.

/// Moves the world position to `to`.
TweenPtr Move(Transform& target, Vector2 to, double duration);
/// Moves the world position by `delta`.
TweenPtr MoveBy(Transform& target, Vector2 delta, double duration);
/// Moves the local position to `to`.
TweenPtr LocalMove(Transform& target, Vector2 to, double duration);
/// Moves the local position by `delta`.
TweenPtr LocalMoveBy(Transform& target, Vector2 delta, double duration);
/// Moves the world x to `x`, keeping y.
TweenPtr MoveX(Transform& target, float x, double duration);
/// Moves the world y to `y`, keeping x.
TweenPtr MoveY(Transform& target, float y, double duration);
/// Turns the world rotation to `degrees` the short way round.
TweenPtr Rotate(Transform& target, float degrees, double duration);
/// Turns the world rotation by `degrees` (360 is one full turn).
TweenPtr RotateBy(Transform& target, float degrees, double duration);
/// Turns the local rotation to `degrees` the short way round.
TweenPtr LocalRotate(Transform& target, float degrees, double duration);
/// Turns the local rotation by `degrees`.
TweenPtr LocalRotateBy(Transform& target, float degrees, double duration);
/// Scales the local scale to `to`.
TweenPtr Scale(Transform& target, Vector2 to, double duration);
/// Shakes the local scale around its start by up to `punch`: `vibrato` swings per second, each
/// smaller than the last, the backswings `elasticity` (0 to 1) as far; ends exactly at the start.
TweenPtr PunchScale(Transform& target, Vector2 punch, double duration, int vibrato = 10, float elasticity = 1.0F);

/// The punch offset at progress t in [0, 1] (PunchScale's curve, for other targets).
Vector2 PunchOffset(Vector2 punch, float t, double duration, int vibrato, float elasticity);

} // namespace Runtime::Tweens
