/*
 * Turns hits into floating damage numbers drawn with a fixed pool of labels. Show adds a hit to
 * the latest number or starts a new one in the next label, and LateUpdate ages each live number
 * once a frame and hides it when its time is up. Both draw through Place. Entry i of _live belongs
 * to entry i of labels, and an age of -1 marks it free.
 */
#include "game/match/damage_numbers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/core/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"

namespace Karvo::Match {

void DamageNumbers::Show(Runtime::Vector2 world, float damage) {
    if (labels.empty()) {
        return;
    }
    _live.resize(labels.size());
    std::size_t i = _last;
    Live* live = &_live[i];
    // The distance is taken from the number's first hit, which merging does not move, while the
    // age restarts at each merge. Hits 10 frames apart on one spot therefore keep adding to the
    // same number.
    if (live->age < 0 || live->age > kMergeFrames || Runtime::Vector2::Distance(live->hit, world) > kMergeDistance) {
        i = _next;
        _next = (_next + 1) % labels.size();
        _last = i;
        live = &_live[i];
        // Numbers in quick succession (a crowd) fan out side by side instead of stacking.
        const float fan = (static_cast<float>(i % 3) - 1.0F) * kFanOut;
        *live = {world, world + Runtime::Vector2{fan, 0.0F}, 0.0F, 0};
    }
    live->total += damage;
    live->age = 0;
    // A total of 0.3 rounds to 0 and is shown as 1.
    const std::string shown = std::to_string(std::max(1L, std::lround(live->total)));
    for (Runtime::Text* t : {labels[i].text.get(), labels[i].shadow.get()}) {
        if (t != nullptr) {
            t->text = shown;
            t->gameObject().SetActive(true);
        }
    }
    Place(labels[i], *live);
}

void DamageNumbers::Place(const Label& label, const Live& live) const {
    const Runtime::Camera* camera = Runtime::Camera::main();
    Runtime::Text* text = label.text.get();
    if (camera == nullptr || text == nullptr) {
        return;
    }
    // At age 20 of 40, t is 0.5: the number has risen 0.7 units and its alpha is 0.75, so the fade
    // speeds up towards the end.
    const float t = static_cast<float>(live.age) / kFrames;
    const Runtime::Vector2 screen = camera->WorldToScreenPoint(live.world + Runtime::Vector2{0.0F, kRise * t});
    const Runtime::Canvas* canvas = text->gameObject().GetComponentInParent<Runtime::Canvas>();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0F;
    // Flips y to count from the bottom edge, then turns pixels into canvas units.
    const Runtime::Vector2 at = Runtime::Vector2{screen.x, camera->pixelHeight() - screen.y} / scale;
    const float alpha = 1.0F - t * t;
    if (auto* rect = text->GetComponent<Runtime::RectTransform>()) {
        rect->anchoredPosition = at;
    }
    text->color.a = alpha;
    if (Runtime::Text* shadow = label.shadow.get()) {
        if (auto* rect = shadow->GetComponent<Runtime::RectTransform>()) {
            rect->anchoredPosition = at + kShadowOffset;
        }
        shadow->color.a = alpha * 0.8F;
    }
}

void DamageNumbers::LateUpdate() {
    for (std::size_t i = 0; i < _live.size() && i < labels.size(); ++i) {
        Live& live = _live[i];
        if (live.age < 0) {
            continue;
        }
        if (++live.age > kFrames) {
            live.age = -1;
            for (Runtime::Text* t : {labels[i].text.get(), labels[i].shadow.get()}) {
                if (t != nullptr) {
                    t->gameObject().SetActive(false);
                }
            }
            continue;
        }
        Place(labels[i], live);
    }
}

int DamageNumbers::Showing() const {
    return static_cast<int>(std::count_if(_live.begin(), _live.end(), [](const Live& l) { return l.age >= 0; }));
}

} // namespace Karvo::Match
