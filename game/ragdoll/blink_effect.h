#pragma once
#include <functional>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Runtime {
class SpriteRenderer;
}

namespace Engine::Components {

/// Blinks a sprite: toggles its visibility every spriteBlinkingMiniDuration seconds for
/// spriteBlinkingTotalDuration seconds (game time), then leaves it visible and runs the
/// callback once. Does nothing without a sprite. Main thread only.
class BlinkEffect : public Runtime::Component {
public:
    /// Seconds between visibility toggles.
    float spriteBlinkingMiniDuration = 0.1F;
    /// Length of the blink, seconds; overwritten by each start.
    float spriteBlinkingTotalDuration = 2.0F;
    /// Time since the last toggle.
    float spriteBlinkingTimer = 0.0F;
    /// Time since the blink started.
    float spriteBlinkingTotalTimer = 0.0F;
    /// True while blinking.
    bool isBlinking = false;
    /// Invoked once when the blink ends.
    std::function<void()> OnEndBlinkCallback;

    Runtime::SpriteRenderer* Sprite() const { return _sprite.get(); }
    void SetSprite(Runtime::SpriteRenderer* sprite) { _sprite = sprite; }

    /// Only with a sprite: stores the callback and duration and blinks. The timers are not
    /// reset, so a second start during a blink continues it with the new duration and callback.
    void StartBlink(std::function<void()> callback, float duration);

    void Update() override;

private:
    Runtime::Ref<Runtime::SpriteRenderer> _sprite;
};

} // namespace Engine::Components
