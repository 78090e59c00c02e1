/*
 * Maps between world units and logical view pixels around the transform's position, and keeps one
 * list of enabled cameras, shared by all engines, from which the main camera is picked.
 */
#include "runtime/render/camera.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"

namespace Runtime {
namespace {

// Enabled cameras in the order they were enabled.
std::vector<Camera*>& Registry() {
    // Holds plain pointers without owning them; OnDisable must take a camera out before it dies,
    // or main would read a dangling one.
    static std::vector<Camera*> cameras;
    return cameras;
}

// A camera looking at nothing sensible still maps without dividing by zero.
constexpr float kMinSize = 1e-4F;

} // namespace

Camera* Camera::main() { return GameLoop::HasCurrent() ? main(GameLoop::Current()) : nullptr; }

Camera* Camera::main(const GameLoop& engine) {
    for (Camera* c : Registry()) {
        if (&c->gameObject().scene().engine() == &engine && c->isActiveAndEnabled()) {
            return c;
        }
    }
    return nullptr;
}

void Camera::OnEnable() { Registry().push_back(this); }

void Camera::OnDisable() { std::erase(Registry(), this); }

Vector2 Camera::viewSize() const { return gameObject().scene().engine().viewSize(); }

float Camera::pixelsPerUnit() const {
    // The sign is dropped, zero becomes kMinSize, and NaN or infinity falls back to 5. With size 5
    // and a 600-pixel-high view, this gives 600 / 10 = 60 pixels per unit.
    const float size = std::isfinite(orthographicSize) ? std::max(std::fabs(orthographicSize), kMinSize) : 5.0F;
    return pixelHeight() / (2.0F * size);
}

Bounds Camera::viewBounds() const {
    const float ppu = pixelsPerUnit();
    return Bounds(transform().position(), {pixelWidth() / ppu, pixelHeight() / ppu});
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
    const float ppu = pixelsPerUnit();
    const Vector2 d = world - transform().position();
    // World y points up and screen y down, hence the minus: at 60 pixels per unit and height 600,
    // one unit above the centre lands at 300 - 60 = 240.
    return {pixelWidth() * 0.5F + d.x * ppu, pixelHeight() * 0.5F - d.y * ppu};
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const float ppu = pixelsPerUnit();
    const Vector2 centre = transform().position();
    return {centre.x + (screen.x - pixelWidth() * 0.5F) / ppu, centre.y + (pixelHeight() * 0.5F - screen.y) / ppu};
}

} // namespace Runtime
