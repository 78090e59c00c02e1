/*
 * Jitters a background object vertically by giving it a new random height on each update, and does
 * nothing when no background is set.
 */
#include "game/camera/bg_controller.h"

#include "runtime/core/log.h"
#include "runtime/core/random.h"

namespace {

constexpr float kLow = -5.01F;
constexpr float kHigh = -5.0F;

} // namespace

void BGController::Start() {
    if (!transform) {
        Runtime::Log::Error("BGController on " + gameObject().name() + " has no background; nothing trembles.");
        return;
    }
    pos = transform->transform().position();
}

void BGController::Update() {
    if (!transform) {
        return;
    }
    Runtime::Transform& background = transform->transform();
    // Reads x afresh each time, so horizontal moves made elsewhere are kept.
    background.SetPosition({background.position().x, Runtime::Random::Range(kLow, kHigh)});
}
