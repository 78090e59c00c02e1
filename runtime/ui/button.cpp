/*
 * Turns pointer events into a pressed flag and a click event, recolouring the target graphic when
 * that state changes.
 */
#include "runtime/ui/button.h"

#include "runtime/core/game_object.h"
#include "runtime/ui/graphic.h"

namespace Runtime {

void Button::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
    ApplyTint();
}

void Button::OnDisable() {
    // Cleared so the button does not come back still pressed when enabled again.
    _pressed = false;
    ApplyTint();
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) {
        _pressed = false;
    }
    ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (_interactable) {
        _pressed = true;
        ApplyTint();
    }
}

void Button::OnPointerUp(const PointerEventData&) {
    // Not gated on _interactable, so a release clears the press in either state.
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (_interactable) {
        onClick.Invoke();
    }
}

void Button::ApplyTint() {
    if (Graphic* g = targetGraphic.get()) {
        // Not interactable takes precedence over pressed.
        g->tint = !_interactable ? disabledColor : (_pressed ? pressedColor : normalColor);
    }
}

} // namespace Runtime
