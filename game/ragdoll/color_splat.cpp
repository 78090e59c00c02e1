#include "game/ragdoll/color_splat.h"

#include "runtime/core/game_object.h"
#include "runtime/core/random.h"
#include "runtime/render/sprite_renderer.h"

namespace RagdollCreatures {

void ColorSplat::Awake() {
    // Hidden until Start gives it its look: drawn before, it would show for a frame as a plain
    // square at sorting order 0, unmasked, and cut the world's cached backdrop in two.
    if (auto* sprite = GetComponent<Runtime::SpriteRenderer>()) {
        sprite->visible = false;
    }
}

void ColorSplat::Start() {
    spriteRenderer = GetComponent<Runtime::SpriteRenderer>();
    Randomize();
}

void ColorSplat::Randomize() {
    if (!_scaleKnown) {
        _templateScale = transform().localScale();
        _scaleKnown = true;
    }
    if (Runtime::SpriteRenderer* sprite = spriteRenderer.get()) {
        if (!sprites.empty()) {
            sprite->shape = Runtime::SpriteShape::Polygon;
            sprite->points = sprites[static_cast<std::size_t>(Runtime::Random::Range(0, static_cast<int>(sprites.size())))];
        }
        sprite->maskInteraction = Runtime::SpriteMaskInteraction::VisibleInsideMask;
        sprite->sortingOrder = kSortingOrder;
        sprite->visible = true;
    }
    transform().SetLocalScale(_templateScale * Runtime::Random::Range(0.5F, 1.5F));
    transform().SetRotation(Runtime::Random::Range(-360.0F, 360.0F));
}

} // namespace RagdollCreatures
