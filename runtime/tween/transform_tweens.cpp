/*
 * Builds tweens that animate a transform's position, rotation and scale. A factory only packs
 * lambdas: the start value is read when the tween's starter runs, and the starter returns an
 * applier that writes a new value for each eased t. Both closures hold a Ref to the game object
 * and look it up on every call, so neither keeps a bare Transform reference. Most factories pass
 * Make a rule that turns start into finish; PunchScale builds its own pair because its curve is
 * not a straight blend.
 */
#include "runtime/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"
#include "runtime/core/ref.h"

namespace Runtime::Tweens {
namespace {

// Builds a tween from how to read the value, how to write it and how the end follows from the start.
template <class Value, class Read, class Write, class End>
TweenPtr Make(Transform& target, double duration, Read read, Write write, End end) {
    Ref<GameObject> ref(target.gameObject());
    return std::make_shared<Tween>(duration, [ref, read, write, end]() -> Tween::Applier {
        GameObject* object = ref.get();
        if (object == nullptr) {
            // An empty applier is a valid result: Tween::Apply tests it and does nothing.
            return nullptr;
        }
        const Value start = read(object->transform());
        // Fixed once per Begin, and a sequence begins each step once. A looping MoveBy therefore
        // replays the same path instead of travelling further on each loop.
        const Value finish = end(start);
        return [ref, write, start, finish](float t) {
            if (GameObject* o = ref.get()) {
                // t is not clamped, so an overshooting ease passes the finish: from 0 to 10, t =
                // 1.09 writes 10.9.
                write(o->transform(), start + (finish - start) * t);
            }
        };
    });
}

// Use these in matching pairs: a value read in world space and written as local would make a
// parented object jump.
const auto kReadPosition = [](const Transform& t) { return t.position(); };
const auto kWritePosition = [](Transform& t, Vector2 v) { t.SetPosition(v); };
const auto kReadLocalPosition = [](const Transform& t) { return t.localPosition(); };
const auto kWriteLocalPosition = [](Transform& t, Vector2 v) { t.SetLocalPosition(v); };
const auto kReadRotation = [](const Transform& t) { return t.rotation(); };
const auto kWriteRotation = [](Transform& t, float v) { t.SetRotation(v); };
const auto kReadLocalRotation = [](const Transform& t) { return t.localRotation(); };
const auto kWriteLocalRotation = [](Transform& t, float v) { t.SetLocalRotation(v); };

} // namespace

TweenPtr Move(Transform& target, Vector2 to, double duration) {
    return Make<Vector2>(target, duration, kReadPosition, kWritePosition, [to](Vector2) { return to; });
}

TweenPtr MoveBy(Transform& target, Vector2 delta, double duration) {
    return Make<Vector2>(target, duration, kReadPosition, kWritePosition, [delta](Vector2 s) { return s + delta; });
}

TweenPtr LocalMove(Transform& target, Vector2 to, double duration) {
    return Make<Vector2>(target, duration, kReadLocalPosition, kWriteLocalPosition, [to](Vector2) { return to; });
}

TweenPtr LocalMoveBy(Transform& target, Vector2 delta, double duration) {
    return Make<Vector2>(target, duration, kReadLocalPosition, kWriteLocalPosition, [delta](Vector2 s) { return s + delta; });
}

TweenPtr MoveX(Transform& target, float x, double duration) {
    // The applier writes the whole position, with y as it was at the start, so other changes to y
    // during the tween are overwritten.
    return Make<Vector2>(target, duration, kReadPosition, kWritePosition, [x](Vector2 s) { return Vector2{x, s.y}; });
}

TweenPtr MoveY(Transform& target, float y, double duration) {
    return Make<Vector2>(target, duration, kReadPosition, kWritePosition, [y](Vector2 s) { return Vector2{s.x, y}; });
}

TweenPtr Rotate(Transform& target, float degrees, double duration) {
    // The finish may lie outside one turn: from 350 to 10 the difference -340 wraps to 20, so the
    // tween runs from 350 to 370 rather than back through 180.
    return Make<float>(target, duration, kReadRotation, kWriteRotation,
                       [degrees](float s) { return s + Mathf::WrapAngle(degrees - s); });
}

TweenPtr RotateBy(Transform& target, float degrees, double duration) {
    // The angle is not wrapped here, so 720 makes two full turns.
    return Make<float>(target, duration, kReadRotation, kWriteRotation, [degrees](float s) { return s + degrees; });
}

TweenPtr LocalRotate(Transform& target, float degrees, double duration) {
    return Make<float>(target, duration, kReadLocalRotation, kWriteLocalRotation,
                       [degrees](float s) { return s + Mathf::WrapAngle(degrees - s); });
}

TweenPtr LocalRotateBy(Transform& target, float degrees, double duration) {
    return Make<float>(target, duration, kReadLocalRotation, kWriteLocalRotation, [degrees](float s) { return s + degrees; });
}

TweenPtr Scale(Transform& target, Vector2 to, double duration) {
    return Make<Vector2>(
        target, duration, [](const Transform& t) { return t.localScale(); }, [](Transform& t, Vector2 v) { t.SetLocalScale(v); },
        [to](Vector2) { return to; });
}

// With vibrato 10 and duration 0.5 there are 5 swings and 6 segments, and the keys are 0, 1,
// -0.8e, 0.6, -0.4e, 0.2, 0. At least two swings are made, even for a zero duration or a negative
// vibrato.
Vector2 PunchOffset(Vector2 punch, float t, double duration, int vibrato, float elasticity) {
    // Keyframes 0, +p, -e·p·(1 - 1/n), +p·(1 - 2/n), …, 0 at equal spacing: swings that shrink
    // linearly to nothing, so the value always ends where it started.
    const int swings = std::max(2, static_cast<int>(static_cast<double>(std::max(vibrato, 0)) * std::max(duration, 0.0)));
    const float e = Mathf::Clamp01(elasticity);
    const int segments = swings + 1;
    auto key = [&](int k) -> float {
        if (k <= 0 || k > swings) {
            return 0.0F;
        }
        const int i = k - 1;
        const float strength = 1.0F - static_cast<float>(i) / static_cast<float>(swings);
        return (i % 2 == 0 ? 1.0F : -e) * strength;
    };
    // For those 5 swings and e = 1, t = 0.25 gives 1.5: halfway between 1 and -0.8, a factor of
    // 0.1. Clamping t keeps the offset at zero when an ease overshoots 1.
    const float along = Mathf::Clamp01(t) * static_cast<float>(segments);
    // At t = 1 the cap stays on the last segment with fraction 1, which lands on the closing zero
    // key.
    const int k = std::min(static_cast<int>(along), segments - 1);
    const float f = Mathf::LerpUnclamped(key(k), key(k + 1), along - static_cast<float>(k));
    return punch * f;
}

TweenPtr PunchScale(Transform& target, Vector2 punch, double duration, int vibrato, float elasticity) {
    Ref<GameObject> ref(target.gameObject());
    return std::make_shared<Tween>(duration, [ref, punch, duration, vibrato, elasticity]() -> Tween::Applier {
        GameObject* object = ref.get();
        if (object == nullptr) {
            return nullptr;
        }
        const Vector2 start = object->transform().localScale();
        return [ref, start, punch, duration, vibrato, elasticity](float t) {
            if (GameObject* o = ref.get()) {
                // Adds to the captured start, not the current scale, so offsets do not pile up
                // from frame to frame.
                o->transform().SetLocalScale(start + PunchOffset(punch, t, duration, vibrato, elasticity));
            }
        };
    });
}

} // namespace Runtime::Tweens
