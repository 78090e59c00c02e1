#pragma once
#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/render/sprite_renderer.h"

namespace Runtime {
class GameObject;
} // namespace Runtime

namespace Engine::UI {

/// A two-sprite bar floating above an object; the fill shrinks toward the background's left end.
/// Both sprites sit under the bar object at the same scale.
class HealthBar : public Runtime::Component {
public:
    /// The full-width frame; its width is the bar's full width.
    Runtime::Ref<Runtime::SpriteRenderer> background;
    /// The fill; its width and horizontal position show the fraction.
    Runtime::Ref<Runtime::SpriteRenderer> bar;
    /// The object the bar floats above (the fighter's torso joint).
    Runtime::Ref<Runtime::GameObject> parent;

    /// Height above the parent at which the bar floats, world units at scale 1: just over the
    /// head of a fighter whose torso joint is the parent (the head's top is 1.6 above it, a boss's crown 2.5).
    static constexpr float kHeightAboveParent = 2.1F;

    float Progress() const { return _progress; }
    /// Stores the fill fraction and redraws, unless it is approximately the stored one.
    void SetProgress(float value);
    /// Tints the fill.
    void SetColor(Runtime::Color color);

    /// Follows the parent after everything moved this frame, kHeightAboveParent times the bar's
    /// own vertical scale above it (a bigger fighter's bar clears its bigger head).
    void LateUpdate() override;

private:
    void Redraw();

    float _progress = 1.0F;
};

} // namespace Engine::UI
