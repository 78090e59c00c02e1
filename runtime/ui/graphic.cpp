/*
 * Fetches the RectTransform through GetComponent on each call, so callers test for null.
 */
#include "runtime/ui/graphic.h"

#include "runtime/core/game_object.h"
#include "runtime/ui/rect_transform.h"

namespace Runtime {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

} // namespace Runtime
