/*
 * Runs the engine frame by frame: RunFrame delivers input, advances the clock, takes the fixed
 * steps that the accumulated time allows, calls the component hooks and then renders. The clock is
 * shared state: timers, routines and tweens are built on it, and the Time functions read it
 * through the current engine. The constructor sets that engine pointer and the destructor puts the
 * previous one back, so nested engines must be destroyed newest first.
 */
#include "runtime/core/game_loop.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "runtime/core/log.h"
#include "runtime/physics/physics_world.h"
#include "runtime/io/preferences.h"
#include "runtime/render/display.h"
#include "runtime/ui/event_system.h"

namespace Runtime {
namespace {

GameLoop* g_current = nullptr;

// Steady time, so a change of the system's date cannot make a frame's length negative.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Longest frame the clock accepts, so a stall (debugger, slow disk) does not burst fixed steps.
constexpr double kMaxFrameSeconds = 0.1;

} // namespace

GameLoop::GameLoop(GameLoopConfig config)
    : _config(config),
      _timers(_clock),
      _routines(_clock),
      _tweens(_clock),
      _previous(g_current) {
    _clock.fixedDeltaTime = config.fixedDeltaTime;
    // NaN fails the comparisons and infinity fails isfinite, so both fall back to the default
    // size.
    if (!(_config.viewSize.x > 0.0F && _config.viewSize.y > 0.0F && std::isfinite(_config.viewSize.x + _config.viewSize.y))) {
        Log::Warning("The logical view must have a positive size; using 1920x1080");
        _config.viewSize = GameLoopConfig{}.viewSize;
    }
    _eventSystem = std::make_unique<EventSystem>();
    // Set before the scene manager is built, so code its constructor runs can already call
    // Current().
    g_current = this;
    _scenes = std::make_unique<SceneManager>(*this);
}

GameLoop::~GameLoop() {
    // Tear down while this engine is still Current: OnDestroy hooks may reach it.
    _routines.Clear();
    _tweens.Clear();
    // Timers first: what a dropped timer frees (a request it was the watchdog of) may still reach
    // the scenes. Then again for any timer the scenes' OnDestroy hooks set.
    _timers.Clear();
    _scenes.reset();
    _timers.Clear();
    // Freed after the scenes, so their OnDestroy hooks can still reach the display.
    _display.reset();
    g_current = _previous;
}

GameLoop& GameLoop::Current() {
    if (g_current == nullptr) {
        throw Error("No engine is running.");
    }
    return *g_current;
}

bool GameLoop::HasCurrent() { return g_current != nullptr; }

void GameLoop::LogHookFailure(const Component& component, const char* hook, const char* what) {
    const std::string owner = component.Exists() ? component.gameObject().name() : std::string("?");
    Log::Error(std::string("Exception in ") + hook + " of '" + owner + "': " + what);
}

std::shared_ptr<Preferences> GameLoop::preferences() {
    if (!_preferences) {
        _preferences = std::make_shared<Preferences>(_config.preferencesPath);
    }
    return _preferences;
}

void GameLoop::AttachDisplay(std::unique_ptr<Display> display) {
    _display = std::move(display);
    if (_display) {
        _display->SetScreenSleep(_screenSleep);
    }
}

void GameLoop::SetScreenSleep(bool allowed) {
    _screenSleep = allowed;
    if (_display) {
        _display->SetScreenSleep(allowed);
    }
}

void GameLoop::AdvanceClock() {
    const int fps = _targetFrameRate > 0 ? _targetFrameRate : 60;
    double dt = 1.0 / fps;
    if (!_config.virtualClock) {
        const double now = WallSeconds();
        // The first wall-clock frame has nothing to measure from and takes the nominal step. Later
        // ones are capped: a 2 s stall counts as 0.1 s, which at time scale 1 and 0.02 s steps
        // means about five fixed steps, not a hundred.
        dt = _lastWallTime < 0.0 ? 1.0 / fps : std::min(now - _lastWallTime, kMaxFrameSeconds);
        _lastWallTime = now;
    }
    if (_nextFrameSeconds >= 0.0) {
        dt = _nextFrameSeconds;
        _nextFrameSeconds = -1.0;
    }
    _clock.frameSeconds = dt;
    _clock.unscaledDeltaTime = static_cast<float>(dt);
    _clock.deltaTime = static_cast<float>(dt * _clock.timeScale);
    _clock.unscaledTime += dt;
    _clock.time += dt * _clock.timeScale;
    ++_clock.frameCount;
}

// Includes the accumulator, so restored play takes its next fixed step at the same point; the
// frame count and delta times are left out.
ClockState GameLoop::clockState() const {
    return {_clock.time, _clock.unscaledTime, _clock.fixedTime, _clock.timeScale, _fixedAccumulator};
}

void GameLoop::RestoreClockState(const ClockState& state) {
    _clock.time = state.time;
    _clock.unscaledTime = state.unscaledTime;
    _clock.fixedTime = state.fixedTime;
    _clock.timeScale = state.timeScale;
    _fixedAccumulator = state.fixedAccumulator;
}

void GameLoop::ForEachComponent(void (Component::*hook)(), Component::Hook which, const char* name) {
    // Snapshot: hooks may add components (they wait for the next phase) or destroy (deferred).
    // The buffer is reused across calls; a nested call finds it taken and makes its own.
    std::vector<Component*> all;
    all.swap(_componentScratch);
    for (Scene* scene : _scenes->loadedScenes()) {
        scene->CollectTakers(which, all);
    }
    for (Component* c : all) {
        // Checked again just before each call, since an earlier hook in this pass may have
        // disabled or destroyed the component; one whose Start has not run yet is skipped.
        if (c->MayUse(which) && c->Exists() && c->isActiveAndEnabled() && c->started()) {
            SafeCall(*c, name, [c, hook] { (c->*hook)(); });
        }
    }
    all.clear();
    // Comes after the calls because it is the empty base hooks that turn MayUse false when first
    // reached.
    for (Scene* scene : _scenes->loadedScenes()) {
        scene->DropNonTakers(which);
    }
    if (all.capacity() > _componentScratch.capacity()) {
        all.swap(_componentScratch);
    }
}

void GameLoop::NotifyApplicationPause(bool paused) {
    std::vector<Component*> all;
    for (Scene* scene : _scenes->loadedScenes()) {
        scene->CollectComponents(all);
    }
    for (Component* c : all) {
        if (c->Exists() && c->isActiveAndEnabled()) {
            SafeCall(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
        }
    }
}

void GameLoop::RunStarts() {
    for (Scene* scene : _scenes->loadedScenes()) {
        scene->RunPendingStarts();
    }
}

void GameLoop::RunFrame() {
    const double frameStart = WallSeconds();
    if (_display) {
        _display->PollEvents(*this);
    }
    _eventSystem->Process(*this);
    AdvanceClock();

    _fixedAccumulator += _clock.deltaTime;
    _lastPhysicsSeconds = 0.0;
    // The 1e-9 absorbs rounding in the sum, and a step length of zero would never end the loop. At
    // 60 fps with 0.02 s steps, frame 1 adds up to 0.0167 and takes none; frame 2 reaches 0.0333,
    // takes one and carries 0.0133 over.
    while (_fixedAccumulator + 1e-9 >= _clock.fixedDeltaTime && _clock.fixedDeltaTime > 0.0F) {
        _fixedAccumulator -= _clock.fixedDeltaTime;
        // While this is set, Time::deltaTime and Time::time answer with the fixed step's values.
        _clock.inFixedStep = true;
        _clock.fixedTime += _clock.fixedDeltaTime;
        RunStarts();
        ForEachComponent(&Component::FixedUpdate, Component::kFixedUpdate, "FixedUpdate");
        // Every world steps before any contact call-out runs, so hooks never meet a locked
        // world and see all scenes at the same point of the step.
        const double physicsStart = WallSeconds();
        for (Scene* scene : _scenes->loadedScenes()) {
            if (PhysicsWorld* world = scene->physicsIfCreated()) {
                world->Step(_clock.fixedDeltaTime);
            }
        }
        for (Scene* scene : _scenes->loadedScenes()) {
            if (PhysicsWorld* world = scene->physicsIfCreated()) {
                world->DeliverContacts();
            }
        }
        _lastPhysicsSeconds += WallSeconds() - physicsStart;
        _clock.inFixedStep = false;
    }

    // Needed again here: a frame may take no fixed step, and the Update pass skips components that
    // have not started.
    RunStarts();
    ForEachComponent(&Component::Update, Component::kUpdate, "Update");
    _timers.RunDue();
    _routines.Step();
    _tweens.Step();
    ForEachComponent(&Component::LateUpdate, Component::kLateUpdate, "LateUpdate");

    for (Scene* scene : _scenes->loadedScenes()) {
        scene->FlushDestroys();
    }
    _scenes->ProcessPendingLoad();

    const double renderStart = WallSeconds();
    _lastUpdateSeconds = renderStart - frameStart;
    if (_display) {
        _display->Render(*this);
    }
    _lastRenderSeconds = WallSeconds() - renderStart;
    Pace();
}

void GameLoop::Pace() {
    if (_config.virtualClock || !_display || !_display->windowed()) {
        return;
    }
    const int fps = _targetFrameRate > 0 ? _targetFrameRate : 60;
    // Measured from this frame's own clock reading, so a late frame is not made up for by
    // shortening the next. At 60 fps, 5 ms of work since that reading leaves about 11.7 ms to
    // sleep.
    const double frameEnd = _lastWallTime + 1.0 / fps;
    const double wait = frameEnd - WallSeconds();
    if (wait > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

void GameLoop::Run(long frames) {
    for (long i = 0; (frames < 0 || i < frames) && !_quit; ++i) {
        RunFrame();
    }
}

bool GameLoop::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    const double end = _clock.unscaledTime + maxSeconds;
    // The predicate is tested before the limit, so it can succeed with no frame run, and it still
    // wins after the frame that reaches the limit. The limit uses the unscaled clock, which keeps
    // moving at time scale 0.
    while (!predicate()) {
        if (_quit || _clock.unscaledTime >= end) {
            return false;
        }
        RunFrame();
    }
    return true;
}

float Time::deltaTime() {
    const Clock& c = GameLoop::Current().clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return GameLoop::Current().clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return GameLoop::Current().clock().fixedDeltaTime; }
float Time::time() {
    const Clock& c = GameLoop::Current().clock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::unscaledTime() { return static_cast<float>(GameLoop::Current().clock().unscaledTime); }
double Time::timeAsDouble() { return GameLoop::Current().clock().time; }
double Time::unscaledTimeAsDouble() { return GameLoop::Current().clock().unscaledTime; }
float Time::timeScale() { return GameLoop::Current().clock().timeScale; }
// Negative scales become 0, which stops scaled time and fixed steps. The current frame's deltaTime
// stays as it is; the new scale counts from the next AdvanceClock.
void Time::SetTimeScale(float scale) { GameLoop::Current().clock().timeScale = scale < 0.0F ? 0.0F : scale; }
long Time::frameCount() { return GameLoop::Current().clock().frameCount; }

} // namespace Runtime
