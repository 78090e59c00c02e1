#include "game/ragdoll/blink_effect.h"

#include <utility>

#include "runtime/core/time.h"
#include "runtime/render/sprite_renderer.h"

namespace Engine::Components {

void BlinkEffect::StartBlink(std::function<void()> callback, float duration) {
    if (!_sprite) {
        return;
    }
    OnEndBlinkCallback = std::move(callback);
    spriteBlinkingTotalDuration = duration;
    isBlinking = true;
}

void BlinkEffect::Update() {
    if (!isBlinking) {
        return;
    }
    Runtime::SpriteRenderer* sprite = _sprite.get();
    if (sprite == nullptr) {
        // The sprite went with its object: end without the callback, as a blink without a sprite would.
        isBlinking = false;
        return;
    }
    const float d = Runtime::Time::deltaTime();
    spriteBlinkingTotalTimer += d;
    if (spriteBlinkingTotalTimer >= spriteBlinkingTotalDuration) {
        spriteBlinkingTotalTimer = 0.0F;
        isBlinking = false;
        sprite->visible = true;
        // Moved out first: the callback may destroy this object or start another blink.
        auto callback = std::move(OnEndBlinkCallback);
        OnEndBlinkCallback = nullptr;
        if (callback) {
            callback();
        }
        return;
    }
    spriteBlinkingTimer += d;
    if (spriteBlinkingTimer >= spriteBlinkingMiniDuration) {
        spriteBlinkingTimer = 0.0F;
        sprite->visible = !sprite->visible;
    }
}

} // namespace Engine::Components
