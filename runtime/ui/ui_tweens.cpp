/*
 * Builds tweens of a RectTransform's anchored position. The outer lambda reads the start value and
 * returns the inner one, which applies the progress t, so the start is not fixed when the tween is
 * built. Both capture a Ref and look the target up again before touching it, as it may be gone by
 * then.
 */
#include "runtime/ui/ui_tweens.h"

#include "runtime/core/math_util.h"

namespace Runtime::UiTweens {

TweenPtr MoveYBy(RectTransform& target, float delta, double duration) {
    Ref<RectTransform> ref(target);
    return std::make_shared<Tween>(duration, [ref, delta]() -> Tween::Applier {
        RectTransform* rt = ref.get();
        if (rt == nullptr) {
            return nullptr;
        }
        const float start = rt->anchoredPosition.y;
        return [ref, start, delta](float t) {
            if (RectTransform* r = ref.get()) {
                // Writes y alone, so x stays free for other code to change meanwhile.
                r->anchoredPosition.y = Mathf::LerpUnclamped(start, start + delta, t);
            }
        };
    });
}

TweenPtr MoveTo(RectTransform& target, Vector2 to, double duration) {
    Ref<RectTransform> ref(target);
    return std::make_shared<Tween>(duration, [ref, to]() -> Tween::Applier {
        RectTransform* rt = ref.get();
        if (rt == nullptr) {
            return nullptr;
        }
        const Vector2 start = rt->anchoredPosition;
        return [ref, start, to](float t) {
            if (RectTransform* r = ref.get()) {
                r->anchoredPosition = Vector2::Lerp(start, to, t);
            }
        };
    });
}

} // namespace Runtime::UiTweens
