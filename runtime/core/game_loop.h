#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/routine.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/time.h"
#include "runtime/core/timer_queue.h"
#include "runtime/core/vector2.h"
#include "runtime/tween/sequence.h"

namespace Runtime {

class Display;
class EventSystem;
class Input;
class Preferences;

struct GameLoopConfig {
    /// Advance the clock by exactly one target frame per RunFrame instead of by wall-clock time.
    bool virtualClock = true;
    float fixedDeltaTime = 0.02F;
    /// The key/value preferences database; in memory unless the app gives a file.
    std::string preferencesPath = ":memory:";
    /// The logical view in pixels: what cameras, canvases and pointers work in, whatever the size
    /// of the output (or whether anything is drawn), so a seeded run plays the same everywhere.
    /// The display fits it to its pixels.
    Vector2 viewSize{1920.0F, 1080.0F};
};

/// The 2D engine: clocks, scenes, timers, routines, tweens and (optionally) a display.
/// One engine runs at a time; static facades (Time, GameObject::Create, SceneManager calls)
/// reach it through Current().
class GameLoop {
public:
    explicit GameLoop(GameLoopConfig config = {});
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    static GameLoop& Current();
    static bool HasCurrent();

    /// One frame, in this order:
    ///  1. input events, then pointer events to UI handlers (so every phase of the frame sees the same input),
    ///  2. clocks advance,
    ///  3. fixed steps (none at time scale 0): pending Starts, FixedUpdate, physics, contact call-outs,
    ///  4. pending Starts, Update (the main-thread dispatcher drains here),
    ///  5. timers, routines, tweens (after Update, so they see this frame's state),
    ///  6. LateUpdate (cameras follow what moved),
    ///  7. deferred destroys (no object vanishes mid-phase),
    ///  8. pending scene load (after destroys, so the old scene's OnDestroy runs first),
    ///  9. render.
    void RunFrame();
    /// Runs frames until quit is requested or `frames` have run (negative: no limit).
    void Run(long frames = -1);
    /// Runs frames until the predicate holds or the unscaled clock passed `maxSeconds`; true when it held.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);

    void RequestQuit() { _quit = true; }
    /// Tells every active component that the app paused (background) or resumed.
    void NotifyApplicationPause(bool paused);
    bool quitRequested() const { return _quit; }
    /// Wall-clock cost of the last frame, seconds: all before the render (input, steps, updates,
    /// timers, destroys, scene load), and the render.
    double lastUpdateSeconds() const { return _lastUpdateSeconds; }
    double lastRenderSeconds() const { return _lastRenderSeconds; }

    Clock& clock() { return _clock; }
    const Clock& clock() const { return _clock; }
    /// The logical view size in pixels (see GameLoopConfig::viewSize).
    Vector2 viewSize() const { return _config.viewSize; }
    SceneManager& scenes() { return *_scenes; }
    TimerQueue& timers() { return _timers; }
    RoutineRunner& routines() { return _routines; }
    TweenRunner& tweens() { return _tweens; }
    /// Routes pointer input to UI handlers; delivers at the input step of each frame.
    EventSystem& eventSystem() { return *_eventSystem; }

    /// The process's key/value preferences, opened on first use at the configured path.
    std::shared_ptr<Preferences> preferences();

    /// Attaches a window or offscreen display; the engine then polls its input and renders to it.
    void AttachDisplay(std::unique_ptr<Display> display);
    Display* display() { return _display.get(); }

    /// Frames per second the loop aims for (also the virtual clock's step); <= 0 means 60.
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int targetFrameRate() const { return _targetFrameRate; }
    /// Whether the screen may dim and sleep while the game runs.
    void SetScreenSleep(bool allowed);
    bool screenSleepAllowed() const { return _screenSleep; }

    /// Runs a component hook; a thrown failure is logged as an error with the component and hook.
    template <class F>
    static void SafeCall(const Component& component, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogHookFailure(component, hook, e.what());
        } catch (...) {
            LogHookFailure(component, hook, "unknown failure");
        }
    }

private:
    static void LogHookFailure(const Component& component, const char* hook, const char* what);
    void AdvanceClock();
    void ForEachComponent(void (Component::*hook)(), Component::Hook which, const char* name);
    void RunStarts();
    void Pace();

    GameLoopConfig _config;
    Clock _clock;
    std::unique_ptr<SceneManager> _scenes;
    TimerQueue _timers;
    RoutineRunner _routines;
    TweenRunner _tweens;
    std::unique_ptr<Display> _display;
    std::unique_ptr<EventSystem> _eventSystem;
    std::shared_ptr<Preferences> _preferences;
    double _fixedAccumulator = 0.0;
    std::vector<Component*> _componentScratch; // ForEachComponent's snapshot, kept between calls
    int _targetFrameRate = -1;
    bool _screenSleep = true;
    bool _quit = false;
    double _lastWallTime = -1.0;
    double _lastUpdateSeconds = 0.0;
    double _lastRenderSeconds = 0.0;
    GameLoop* _previous = nullptr;
};

} // namespace Runtime
