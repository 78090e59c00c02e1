/*
 * Adds single-pointer tracking, tap timing, a moving base, direction arrows and a pulsing ring to
 * the plain joystick. A press claims pointerId and a matching release frees it; in between,
 * presses by other pointers are ignored. Input and firing stay in Joystick, and the arrows are
 * redrawn after each input change made here.
 */
#include "game/ui/joy_pad.h"

#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/ui/image.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"

namespace Engine::UI {

void JoyPad::SetSkillReady(bool ready) {
    _skillReady = ready;
    if (Runtime::Image* ring = skillReady.get()) {
        ring->gameObject().SetActive(ready);
    }
}

void JoyPad::Update() {
    if (Runtime::Image* ring = skillReady.get(); ring != nullptr && _skillReady) {
        // Twice a second between half and full strength.
        const auto t = static_cast<float>(Runtime::Time::unscaledTimeAsDouble());
        // The sine runs from -1 to 1, so alpha runs from 0.5 to 1.0; four times pi per second
        // gives two full waves.
        ring->color.a = 0.75F + 0.25F * std::sin(t * 4.0F * 3.14159265F);
    }
}

void JoyPad::OnPointerDown(const Runtime::PointerEventData& e) {
    if (pointerId != Runtime::PointerEventData::kNone) {
        return;
    }
    pointerId = e.pointerId;
    if (joystickType != JoystickType::Fixed && background) {
        const float scale = canvas() ? canvas()->scaleFactor() : 1.0F;
        // World positions are in canvas units, so pixels are divided by the scale. The base must
        // move before OnDrag, which measures the pointer from the base's new centre.
        background->SetWorldPosition(e.position / scale);
    }
    _isPressing = true;
    clickHelper.Down();
    OnDrag(e);
}

void JoyPad::OnDrag(const Runtime::PointerEventData& e) {
    Joystick::OnDrag(e);
    UpdateArrows();
}

void JoyPad::OnPointerUp(const Runtime::PointerEventData& e) {
    if (e.pointerId != pointerId) {
        return;
    }
    pointerId = Runtime::PointerEventData::kNone;
    if (background) {
        // Puts the base back at its resting place, undoing any jump made on the press.
        background->SetWorldPosition(fixedPosition);
    }
    _isPressing = false;
    clickHelper.Up();
    // Runs while input still holds the last drag, so a press that stayed in the dead zone is a tap.
    clickHelper.Update();
    Joystick::OnPointerUp(e);
    // The input is zero by now, so this turns every arrow off.
    UpdateArrows();
}

void JoyPad::UpdateArrows() {
    for (const auto* arrow : {&down, &up, &left, &right}) {
        if (Runtime::GameObject* o = arrow->get()) {
            o->SetActive(false);
        }
    }
    // Horizontal is tested first, so up or down lights only when d.x is exactly zero. With both
    // snaps on, a push of (0.6, 0.8) becomes (0, 1) and lights up.
    const Runtime::Vector2 d = Direction();
    const Runtime::Ref<Runtime::GameObject>* lit = nullptr;
    if (d.x > 0.0F) {
        lit = &right;
    } else if (d.x < 0.0F) {
        lit = &left;
    } else if (d.y > 0.0F) {
        lit = &up;
    } else if (d.y < 0.0F) {
        lit = &down;
    }
    if (lit != nullptr && lit->get() != nullptr) {
        lit->get()->SetActive(true);
    }
}

} // namespace Engine::UI
