/*
 * Draws a fighter's variant and hit flash by rewriting its limb sprites. Awake records colours and
 * sizes in lists parallel to the limbs, and Vary works from those records, so it has to run after
 * Awake. Flash only sets a frame counter; LateUpdate paints and counts it down, and FixedUpdate
 * puts the recorded colours back.
 */
#include "game/entities/fighter_look.h"

#include <cmath>
#include <cstddef>

#include "runtime/render/sprite_renderer.h"

namespace Engine::Components {

using Runtime::Color;

namespace {

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

} // namespace

void FighterLook::Awake() {
    _colors.clear();
    _sizes.clear();
    for (const auto& ref : limbs) {
        const Runtime::SpriteRenderer* sprite = ref.get();
        // An empty limb still gets an entry, which keeps the indexes of the three lists aligned.
        _colors.push_back(sprite != nullptr ? sprite->color : Color::white());
        _sizes.push_back(sprite != nullptr ? sprite->size : Runtime::Vector2{});
    }
}

Color FighterLook::Vary(int index) {
    const auto i = static_cast<std::size_t>(index < 0 ? 0 : index);
    const std::size_t colours = palette.empty() ? 1 : palette.size();
    // With 3 colours and 2 builds, index 4 takes colour 4 % 3 = 1 and build (4 / 3) % 2 = 1.
    const float build = builds.empty() ? 1.0F : builds[(i / colours) % builds.size()];
    for (std::size_t k = 0; k < limbs.size() && k < _colors.size(); ++k) {
        Runtime::SpriteRenderer* sprite = limbs[k].get();
        if (sprite == nullptr) {
            continue;
        }
        if (!palette.empty()) {
            _colors[k] = palette[i % colours];
            sprite->color = _colors[k];
        }
        // Limbs are drawn across x; a head (a circle) grows by less, so a heavy build does not
        // read as a big-headed one.
        const bool round = sprite->shape == Runtime::SpriteShape::Circle;
        const float across = round ? std::sqrt(build) : build;
        // Scaling from the recorded size keeps repeated calls from compounding. A build of 1.44
        // widens a circle by 1.2 on both axes, so it keeps its proportions.
        sprite->size = {_sizes[k].x * across, round ? _sizes[k].y * across : _sizes[k].y};
        sprite->rimWidth = sprite->size.x * (round ? 0.08F : 0.14F);
    }
    return palette.empty() ? (_colors.empty() ? Color::white() : _colors.front()) : palette[i % colours];
}

void FighterLook::Flash() { _flashLeft = flashFrames; }

void FighterLook::Paint(float whiteness) {
    for (std::size_t k = 0; k < limbs.size() && k < _colors.size(); ++k) {
        if (Runtime::SpriteRenderer* sprite = limbs[k].get()) {
            const Color own = _colors[k];
            const Color lit = Mix(own, Color::white(), whiteness);
            // The alpha stays the sprite's own (a dying fighter fades through it).
            sprite->color = Color(lit.r, lit.g, lit.b, sprite->color.a);
        }
    }
    _painted = whiteness > 0.0F;
}

void FighterLook::FixedUpdate() {
    if (_painted) {
        Paint(0.0F);
    }
}

void FighterLook::LateUpdate() {
    if (_flashLeft <= 0) {
        if (_painted) {
            Paint(0.0F);
        }
        return;
    }
    // With 6 frames and strength 0.8 the whiteness starts at 0.8, then 0.67, and ends at 0.13; the
    // next call paints 0.
    Paint(flashStrength * static_cast<float>(_flashLeft) / static_cast<float>(flashFrames > 0 ? flashFrames : 1));
    _flashLeft -= 1;
}

} // namespace Engine::Components
