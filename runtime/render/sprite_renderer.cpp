/*
 * Keeps the shared list of enabled sprites that drawing reads, and derives a sprite's visibility,
 * rim colour and bounds from its public fields. Enabling adds a sprite and stamps it with a
 * serial; disabling removes it. The Make methods only fill in fields.
 */
#include "runtime/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"

namespace Runtime {
namespace {

std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> sprites;
    return sprites;
}

// Starts at 1, so serial 0 means never enabled. Enabling again takes a new number, which moves the
// sprite behind its equals.
std::uint64_t g_nextSerial = 1;

} // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::all() { return Registry(); }

void SpriteRenderer::OnEnable() {
    _serial = g_nextSerial++;
    Registry().push_back(this);
}

void SpriteRenderer::OnDisable() { std::erase(Registry(), this); }

// A non-finite value leaves the old alpha in place.
void SpriteRenderer::SetAlpha(float alpha) { color.a = std::isfinite(alpha) ? Mathf::Clamp01(alpha) : color.a; }

bool SpriteRenderer::isDrawn() const { return visible && color.a > 0.0F && isActiveAndEnabled(); }

Color SpriteRenderer::EffectiveRimColor() const {
    if (rimColor.a <= 0.0F) {
        // A darker shade of the fill: reads as an outline without a second colour to pick.
        return {color.r * 0.55F, color.g * 0.55F, color.b * 0.55F, color.a};
    }
    return rimColor.WithAlpha(rimColor.a * color.a);
}

Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    const Vector2 h = size * 0.5F;
    // Begins as a zero-size box on one corner, so the world origin is not drawn into the bounds.
    Bounds b(t.TransformPoint(offset - h), Vector2::zero());
    for (const Vector2 corner : {Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}}) {
        b.Encapsulate(t.TransformPoint(offset + corner));
    }
    return b;
}

void SpriteRenderer::MakeLimb(float length, float thickness, Color fill) {
    shape = SpriteShape::Capsule;
    size = {thickness, length};
    color = fill;
    rimWidth = thickness * 0.14F;
    // A clear rim colour selects the darker shade of the fill.
    rimColor = Color::clear();
    highlight = false;
}

void SpriteRenderer::MakeHead(float diameter, Color fill) {
    shape = SpriteShape::Circle;
    size = {diameter, diameter};
    color = fill;
    rimWidth = diameter * 0.08F;
    rimColor = Color::clear();
    highlight = false;
}

void SpriteRenderer::MakePlatform(Vector2 platformSize, Color fill) {
    shape = SpriteShape::RoundedRectangle;
    size = platformSize;
    color = fill;
    const float shorter = std::min(std::fabs(platformSize.x), std::fabs(platformSize.y));
    cornerRadius = shorter * 0.3F;
    // A 4 by 0.5 platform gets radius 0.15 and rim 0.075; from a shorter side of about 0.53 the
    // rim stays at 0.08.
    rimWidth = std::min(0.08F, shorter * 0.15F);
    rimColor = Color::clear();
    highlight = true;
}

} // namespace Runtime
