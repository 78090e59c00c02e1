/*
 * Turns reported hits into frame countdowns and spends them once per loop frame. OnHit only arms
 * the counters; Update spends the stop and the slow motion through the global time scale, and
 * LateUpdate spends the shake and the flash on the camera rig and the image.
 */
#include "game/match/match_impact.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_loop.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/render/camera_rig_2d.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/image.h"

namespace Karvo::Match {

MatchImpact* MatchImpact::Of(Runtime::Scene& scene) { return scene.FindObjectOfType<MatchImpact>(); }

void MatchImpact::OnHit(float damage, float maxHealth, bool knockout) {
    const float share = maxHealth > 0.0F ? std::max(damage, 0.0F) / maxHealth : 0.0F;
    if (knockout) {
        _stop = std::max(_stop, kKnockoutStopFrames);
        _slow = kSlowFrames;
        _flashLeft = kFlashFrames;
    } else if (share >= kHeavyShare) {
        _stop = std::max(_stop, kHeavyStopFrames);
    }
    const float amplitude = knockout ? kMaxShake : std::min(kMaxShake, share * kShakePerShare);
    // A new shake replaces the running one only if it is at least as strong as what is left of
    // that one: 0.5 with 7 of 14 frames left counts as 0.25, so a hit worth 0.2 is dropped.
    if (amplitude >= _shake * static_cast<float>(_shakeLeft) / kShakeFrames) {
        _shake = amplitude;
        _shakeLeft = kShakeFrames;
    }
}

void MatchImpact::EndEffects() {
    _stop = 0;
    _slow = 0;
    _shakeLeft = 0;
    _flashLeft = 0;
    _holdsTimeScale = false;
}

void MatchImpact::Update() {
    ++_frame;
    // A popup paused the game (or an ad is up): the time scale is its, and the moment is gone.
    if (Runtime::GameLoop::Current().eventSystem().modalOpen()) {
        EndEffects();
        return;
    }
    // The stop is used up before the slow motion begins, so a knockout gives 6 frames at scale 0,
    // then 45 at 0.3, and the frame after that restores 1.
    if (_stop > 0) {
        --_stop;
        Runtime::Time::SetTimeScale(0.0F);
        _holdsTimeScale = true;
    } else if (_slow > 0) {
        --_slow;
        Runtime::Time::SetTimeScale(kSlowScale);
        _holdsTimeScale = true;
    } else if (_holdsTimeScale) {
        Runtime::Time::SetTimeScale(1.0F);
        _holdsTimeScale = false;
    }
}

void MatchImpact::LateUpdate() {
    if (Runtime::CameraRig2D* camera = rig.get()) {
        if (_shakeLeft > 0) {
            const float fade = _shake * static_cast<float>(_shakeLeft) / kShakeFrames;
            const auto t = static_cast<float>(_frame);
            camera->shake = {fade * std::sin(t * 2.3F), fade * 0.7F * std::cos(t * 1.9F)};
            --_shakeLeft;
        } else {
            camera->shake = {};
        }
    }
    if (Runtime::Image* white = flash.get()) {
        const float alpha = _flashLeft > 0 ? kFlashAlpha * static_cast<float>(_flashLeft) / kFlashFrames : 0.0F;
        white->color.a = alpha;
        if (_flashLeft > 0) {
            --_flashLeft;
        }
    }
}

} // namespace Karvo::Match
