/*
 * Separates a deliberate answer from input left over from the match. OnEnable restarts the delay,
 * Update opens the gate when it has passed, and from then on keys, controller buttons and backdrop
 * taps all end in Dismiss. A tap is judged twice, at press and at release, with the first verdict
 * kept for each pointer in between.
 */
#include "game/ui/result_dismissal.h"

#include "game/ui/joystick.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/input/gamepad_button.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/render/display.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"

namespace Karvo::UI {

using Runtime::KeyCode;

void ResultDismissal::OnEnable() {
    _shownAt = Runtime::Time::unscaledTimeAsDouble();
    _ready = false;
    // A press remembered from an earlier showing must not count as the start of a tap in this one.
    _deliberate.clear();
    SetButtons(false);
}

void ResultDismissal::SetButtons(bool interactable) {
    for (const auto& ref : buttons) {
        if (Runtime::Button* button = ref.get()) {
            button->SetInteractable(interactable);
        }
    }
}

void ResultDismissal::Update() {
    if (!_ready) {
        // With a delay of 0.8 and the popup shown at 12.0, a frame at 12.7 still waits and one at
        // 12.9 releases the buttons.
        if (Runtime::Time::unscaledTimeAsDouble() - _shownAt < static_cast<double>(delay)) {
            return;
        }
        _ready = true;
        SetButtons(true);
        // Keys are first read on the next frame, so one pressed in the very frame the delay ends
        // is not taken as an answer.
        return;
    }
    Runtime::Display* display = Runtime::GameLoop::Current().display();
    if (!dismiss || display == nullptr) {
        return;
    }
    const Runtime::Input& in = display->input();
    bool pressed = in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::KeypadEnter) || in.GetKeyDown(KeyCode::Escape);
    for (int pad = 0; pad < in.gamepadCount() && !pressed; ++pad) {
        pressed = in.GetGamepadButtonDown(pad, Runtime::GamepadButton::South) ||
                  in.GetGamepadButtonDown(pad, Runtime::GamepadButton::Start);
    }
    if (pressed) {
        Dismiss();
    }
}

bool ResultDismissal::OnPad(Runtime::Vector2 position) const {
    for (const Runtime::GameObject* root : gameObject().scene().RootObjects()) {
        for (const Joystick* pad : root->GetComponentsInChildren<Joystick>(false)) {
            const auto* rect = pad->GetComponent<Runtime::RectTransform>();
            if (rect == nullptr) {
                continue;
            }
            // The pointer comes in view pixels and is divided by the canvas scale to match the
            // rectangle: x = 600 at scale 2 is tested as 300. A pad without a canvas is tested at
            // scale 1.
            const float scale = pad->canvas() != nullptr ? pad->canvas()->scaleFactor() : 1.0F;
            if (rect->WorldRect().Contains(position / scale)) {
                return true;
            }
        }
    }
    return false;
}

void ResultDismissal::OnPointerDown(const Runtime::PointerEventData& e) {
    // The verdict is fixed at press time, so a finger put down during the delay does not count
    // even if it lifts afterwards. Keying by pointer id keeps several fingers apart.
    _deliberate[e.pointerId] = _ready && !OnPad(e.position);
}

void ResultDismissal::OnPointerUp(const Runtime::PointerEventData& e) {
    const auto it = _deliberate.find(e.pointerId);
    // A release with no recorded press is ignored, as is a tap that slides onto a pad before
    // lifting.
    const bool deliberate = it != _deliberate.end() && it->second && !OnPad(e.position);
    if (it != _deliberate.end()) {
        _deliberate.erase(it);
    }
    if (deliberate) {
        Dismiss();
    }
}

void ResultDismissal::Dismiss() {
    if (dismiss && _ready) {
        // Cleared before the choice runs, so a second tap in the same frame, or a call back into
        // Dismiss from the choice, does nothing.
        _ready = false;
        // The choice may close the popup (and this component) on the way.
        const std::function<void()> choose = dismiss;
        choose();
    }
}

} // namespace Karvo::UI
