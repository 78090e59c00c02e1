#pragma once
#include "runtime/tween/tween.h"
#include "runtime/ui/rect_transform.h"

namespace Runtime::UiTweens {

/// Moves the anchored position's y by `delta` (relative to where it is when the tween starts).
TweenPtr MoveYBy(RectTransform& target, float delta, double duration);
/// Moves the anchored position to `to`.
TweenPtr MoveTo(RectTransform& target, Vector2 to, double duration);

} // namespace Runtime::UiTweens
