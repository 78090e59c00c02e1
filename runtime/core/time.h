#pragma once

namespace Runtime {

/// Which clock a timer, routine or tween runs on.
enum class TimeKind { Game, Unscaled };

/// The engine clocks of one GameLoop; advanced once per frame by the loop.
struct Clock {
    double time = 0.0;               ///< game time, seconds (scaled)
    double unscaledTime = 0.0;       ///< seconds since start, ignoring the time scale
    double fixedTime = 0.0;          ///< game time of the last fixed step
    float deltaTime = 0.0F;          ///< scaled seconds of the current frame
    float unscaledDeltaTime = 0.0F;  ///< real (or virtual) seconds of the current frame
    double frameSeconds = 0.0;       ///< the same, exactly as the clocks advanced by it
    float fixedDeltaTime = 0.02F;    ///< seconds per physics step
    float timeScale = 1.0F;
    long frameCount = 0;
    bool inFixedStep = false;

    double Now(TimeKind kind) const { return kind == TimeKind::Game ? time : unscaledTime; }
};

/// Static view of the running engine's clock, as game code reads it.
class Time {
public:
    /// Seconds of this frame (the fixed step inside FixedUpdate), scaled.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float timeScale();
    /// Sets the global time scale (0 pauses fixed steps and game-time timers).
    static void SetTimeScale(float scale);
    static long frameCount();
};

} // namespace Runtime
