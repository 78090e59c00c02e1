/*
 * Draws a health fraction by resizing and shifting a fill sprite against its frame, and moves the
 * bar along with its parent after the frame's updates. Redraw does nothing until both sprites are
 * set, though the fraction is stored.
 */
#include "game/entities/health_bar.h"

#include <cmath>

#include "runtime/core/math_util.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"

namespace Engine::UI {

void HealthBar::SetProgress(float value) {
    // The stored fraction starts at 1, so a first call with 1 draws nothing and the fill keeps its
    // template size.
    if (Runtime::Mathf::Approximately(value, _progress)) {
        return;
    }
    _progress = value;
    Redraw();
}

void HealthBar::SetColor(Runtime::Color color) {
    if (Runtime::SpriteRenderer* fill = bar.get()) {
        fill->color = color;
    }
}

void HealthBar::Redraw() {
    Runtime::SpriteRenderer* fill = bar.get();
    const Runtime::SpriteRenderer* frame = background.get();
    if (fill == nullptr || frame == nullptr) {
        return;
    }
    const float fullWidth = frame->size.x;
    const float width = fullWidth * _progress;
    fill->size.x = width;
    // Centre the shorter fill so its left edge stays on the frame's left edge.
    Runtime::Transform& fillTransform = fill->transform();
    const Runtime::Vector2 local = fillTransform.localPosition();
    // With a full width of 2 and progress 0.5 the fill is 1 wide and sits at 0.5 - 1 = -0.5, so it
    // spans -1 to 0.
    fillTransform.SetLocalPosition({width / 2.0F - fullWidth / 2.0F, local.y});
}

void HealthBar::LateUpdate() {
    if (const Runtime::GameObject* over = parent.get()) {
        const float height = kHeightAboveParent * std::fabs(transform().lossyScale().y);
        transform().SetPosition(over->transform().position() + Runtime::Vector2{0.0F, height});
    }
}

} // namespace Engine::UI
