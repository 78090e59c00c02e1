/*
 * Converts a pointer position into a vector inside the unit circle and places the knob to match. A
 * press is handled as a drag; a drag computes the raw input, lets the virtual HandleInput adjust
 * it, then moves the handle. Release clears the input before raising onFire. Snapping is applied
 * only when the direction is read, so the stored input stays unsnapped.
 */
#include "game/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/log.h"
#include "runtime/core/math_util.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/rect_transform.h"

using Runtime::Vector2;

namespace {

float Sign(float v) { return v > 0.0F ? 1.0F : (v < 0.0F ? -1.0F : 0.0F); }

/// Unsigned angle in degrees between `a` and `b`; 0 when either is (almost) zero.
float AngleBetween(Vector2 a, Vector2 b) {
    const double denominator = std::sqrt(static_cast<double>(a.sqrMagnitude()) * b.sqrMagnitude());
    if (denominator < 1e-15) {
        return 0.0F;
    }
    // Rounding can push the quotient slightly past 1, where acos would return NaN, hence the
    // clamp.
    const double cosine = std::clamp(Vector2::Dot(a, b) / denominator, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine)) * Runtime::Mathf::Rad2Deg;
}

} // namespace

float Joystick::Horizontal() const { return snapX ? SnapFloat(input.x, SnapAxis::Horizontal) : input.x; }

float Joystick::Vertical() const { return snapY ? SnapFloat(input.y, SnapAxis::Vertical) : input.y; }

Vector2 Joystick::Direction() const { return {Horizontal(), Vertical()}; }

void Joystick::Start() {
    // Negative settings are taken by size, so the handle cannot run against the pointer and the
    // dead zone stays meaningful.
    handleRange = std::abs(handleRange);
    deadZone = std::abs(deadZone);
    _baseRect = GetComponent<Runtime::RectTransform>();
    _canvas = gameObject().GetComponentInParent<Runtime::Canvas>();
    if (!_canvas) {
        Runtime::Log::Error("The Joystick is not placed inside a canvas");
    }
    if (!background || !handle) {
        Runtime::Log::Error("The Joystick on '" + gameObject().name() + "' has no background or handle; it ignores pointers");
        return;
    }
    background->pivot = {0.5F, 0.5F};
    // Centred anchors and pivot make anchoredPosition zero the middle of the base, which OnDrag
    // and OnPointerUp rely on.
    handle->SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    handle->pivot = {0.5F, 0.5F};
    handle->anchoredPosition = Vector2::zero();
}

void Joystick::OnPointerDown(const Runtime::PointerEventData& e) { OnDrag(e); }

void Joystick::OnDrag(const Runtime::PointerEventData& e) {
    if (!background || !handle) {
        return;
    }
    // Without a canvas (already reported at start) canvas units are taken as pixels.
    const float scale = _canvas ? _canvas->scaleFactor() : 1.0F;
    // Pointer positions are pixels while rect sizes are canvas units. With size 200 and scale 2, a
    // pointer 100 pixels right of the centre gives 100 / (100 * 2) = 0.5.
    const Vector2 centre = background->WorldPosition() * scale;
    const Vector2 radius = background->size() / 2.0F;
    const Vector2 offset = e.position - centre;
    // A collapsed background gives no input on that axis rather than an infinite one.
    input = {radius.x > 0.0F ? offset.x / (radius.x * scale) : 0.0F, radius.y > 0.0F ? offset.y / (radius.y * scale) : 0.0F};
    if (axisOptions == AxisOptions::Horizontal) {
        input.y = 0.0F;
    } else if (axisOptions == AxisOptions::Vertical) {
        input.x = 0.0F;
    }
    const float magnitude = input.magnitude();
    // The magnitude passed here is not yet clamped, so an override can tell how far past the rim
    // the pointer is.
    HandleInput(magnitude, magnitude > 0.0F ? input / magnitude : Vector2::zero(), radius);
    // Must follow HandleInput, so that the knob shows the clamped input and stays centred in the
    // dead zone.
    handle->anchoredPosition = Vector2::Scale(input, radius) * handleRange;
}

void Joystick::OnPointerUp(const Runtime::PointerEventData&) {
    // Cleared before onFire, so a listener that reads Direction() gets zero, not the last aim.
    input = Vector2::zero();
    if (handle) {
        handle->anchoredPosition = Vector2::zero();
    }
    // A finger or key let go behind a popup only lets the stick go: it must not attack.
    if (!gameObject().scene().engine().eventSystem().modalOpen()) {
        onFire.Invoke();
    }
}

void Joystick::HandleInput(float magnitude, Vector2 normalised, Vector2) {
    if (magnitude <= deadZone) {
        input = Vector2::zero();
    } else if (magnitude > 1.0F) {
        input = normalised;
    }
}

float Joystick::SnapFloat(float value, SnapAxis axis) const {
    if (value == 0.0F) {
        return 0.0F;
    }
    // With a single axis there is no other direction to compete with, so the sign alone decides.
    if (axisOptions != AxisOptions::Both) {
        return Sign(value);
    }
    // The two axes use complementary sectors, so exactly one of them is non-zero when both snap.
    // Input (0.6, 0.8) lies about 37 degrees from up and gives (0, 1); (0.8, 0.6) lies about 53
    // degrees from up and gives (1, 0).
    const float angle = AngleBetween(input, Vector2::up());
    if (axis == SnapAxis::Horizontal) {
        return angle < 45.0F || angle > 135.0F ? 0.0F : Sign(value);
    }
    return angle < 45.0F || angle > 135.0F ? Sign(value) : 0.0F;
}
