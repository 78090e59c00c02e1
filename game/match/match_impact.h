#pragma once
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Runtime {
class CameraRig2D;
class Image;
class Scene;
} // namespace Runtime

namespace Karvo::Match {

/// The weight of the match's hits: a hit-stop of a few frames on a heavy hit, a camera shake
/// scaled by the damage, and on a knockout a longer stop, a slow-motion moment and a white flash.
/// Everything counts frames of the loop, never seconds of the wall clock, and starts from hits
/// (game events), so a seeded headless run plays the same at any window size and with or
/// without drawing. The stop and the slow motion set the game's time scale (physics steps, game
/// timers and the rules' clocks all wait together, so no rule runs faster or slower against
/// another); the shake and the flash are drawing only. An open popup owns the time scale: the
/// effects end at once and leave it alone. Put one on the match scene. Main thread only.
class MatchImpact : public Runtime::Component {
public:
    // Template data.
    /// The camera rig that shakes; may be empty.
    Runtime::Ref<Runtime::CameraRig2D> rig;
    /// A full-screen white image, clear until a knockout flashes it; may be empty.
    Runtime::Ref<Runtime::Image> flash;

    /// A hit of at least this share of the victim's maximum health is heavy.
    static constexpr float kHeavyShare = 0.035F;
    /// Frames the game stands still after a heavy hit and after a knockout.
    static constexpr int kHeavyStopFrames = 3;
    static constexpr int kKnockoutStopFrames = 6;
    /// Frames of slow motion after a knockout's stop, and its time scale.
    static constexpr int kSlowFrames = 45;
    static constexpr float kSlowScale = 0.3F;
    /// Frames a shake and the knockout flash fade over.
    static constexpr int kShakeFrames = 14;
    static constexpr int kFlashFrames = 16;
    /// Shake amplitude per share of maximum health taken, and its cap (world units).
    static constexpr float kShakePerShare = 3.0F;
    static constexpr float kMaxShake = 0.5F;
    static constexpr float kFlashAlpha = 0.45F;

    /// The match's impact, if its scene has one.
    static MatchImpact* Of(Runtime::Scene& scene);

    /// A fighter took `damage` out of its `maxHealth`; `knockout` when the hit ended it.
    void OnHit(float damage, float maxHealth, bool knockout);

    /// Runs the frame counters and holds the time scale while an effect lasts.
    void Update() override;
    /// Hands the shake to the rig and draws the flash.
    void LateUpdate() override;

    int StopFramesLeft() const { return _stop; }
    int SlowFramesLeft() const { return _slow; }
    float ShakeAmplitude() const { return _shake; }

private:
    void EndEffects();

    int _stop = 0;
    int _slow = 0;
    int _shakeLeft = 0;
    float _shake = 0.0F;
    int _flashLeft = 0;
    /// Frames counted since the match began: the shake's pattern runs on them.
    long _frame = 0;
    /// The time scale was set by this component and is to be given back.
    bool _holdsTimeScale = false;
};

} // namespace Karvo::Match
