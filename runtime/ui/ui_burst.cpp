/*
 * Runs a burst whose spark positions are computed from its age, not added up frame by frame.
 * Restart fills the pool up to count, gives the sparks new velocities and resets the age; Update
 * advances the age and Place derives position and alpha from it.
 */
#include "runtime/ui/ui_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/core/game_object.h"
#include "runtime/core/random.h"
#include "runtime/core/time.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_factory.h"

namespace Runtime {

void UiBurst::Restart() {
    while (static_cast<int>(_sparks.size()) < count) {
        Image& image = UiFactory::CreateImage(transform(), "Spark", {0.5F, 0.5F}, {}, {sparkSize, sparkSize}, color,
                                              sparkSize * 0.5F);
        _sparks.push_back({Ref<Image>(&image), {}});
    }
    for (std::size_t i = 0; i < _sparks.size(); ++i) {
        // Each spark keeps to its own slice of the circle: with 18 sparks a slice is 20 degrees,
        // and spark 1 leaves between 20 and 36.
        const float angle = (static_cast<float>(i) + Random::Range(0.0F, 0.8F)) * 2.0F * std::numbers::pi_v<float> /
                            static_cast<float>(_sparks.size());
        const float pace = speed * Random::Range(0.6F, 1.0F);
        _sparks[i].velocity = {std::cos(angle) * pace, std::sin(angle) * pace};
        if (Image* image = _sparks[i].image.get()) {
            image->gameObject().SetActive(true);
        }
    }
    _age = 0.0F;
    Place(_age);
}

void UiBurst::Update() {
    // The huge initial age keeps this idle until the first Restart.
    if (!playing()) {
        return;
    }
    _age += Time::unscaledDeltaTime();
    Place(_age);
}

void UiBurst::Place(float age) {
    const bool done = age >= lifetime;
    // At t = 1 travel is half the lifetime, so with the defaults the fastest spark ends 0.3 * 520
    // = 156 units out.
    const float t = std::clamp(age / lifetime, 0.0F, 1.0F);
    // Eased out: the sparks slow as they spread.
    const float travel = lifetime * (t - 0.5F * t * t);
    for (Spark& spark : _sparks) {
        Image* image = spark.image.get();
        if (image == nullptr) {
            continue;
        }
        if (done) {
            image->gameObject().SetActive(false);
            continue;
        }
        image->rectTransform()->anchoredPosition = {spark.velocity.x * travel, spark.velocity.y * travel};
        Color faded = color;
        faded.a = color.a * (1.0F - t);
        image->color = faded;
    }
}

} // namespace Runtime
