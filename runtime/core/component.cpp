/*
 * Turns changes in a component's enabled flag and its object's activity into Awake, OnEnable and
 * OnDisable calls, and passes routines to the runner of the engine that holds its scene.
 */
#include "runtime/core/component.h"

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/routine.h"
#include "runtime/core/scene.h"

namespace Runtime {

Transform& Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    RefreshEnabledState();
}

void Component::RefreshEnabledState() {
    const bool objectActive = _gameObject->activeInHierarchy() && !_destroyRequested;
    if (objectActive && !_awoken) {
        // The flag is set before the hook runs, so a SetEnabled call inside Awake re-enters
        // without a second Awake.
        _awoken = true;
        GameLoop::SafeCall(*this, "Awake", [this] { Awake(); });
    }
    // Reads _enabled after Awake, so a component that disables itself there gets no OnEnable.
    const bool want = objectActive && _enabled;
    if (want && !_onEnableCalled) {
        _onEnableCalled = true;
        GameLoop::SafeCall(*this, "OnEnable", [this] { OnEnable(); });
        if (!_started) {
            _gameObject->scene().QueueStart(*this);
        }
    } else if (!want && _onEnableCalled) {
        _onEnableCalled = false;
        GameLoop::SafeCall(*this, "OnDisable", [this] { OnDisable(); });
    }
}

int Component::StartRoutine(Routine routine) {
    return _gameObject->scene().engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(int id) { _gameObject->scene().engine().routines().Stop(id); }

} // namespace Runtime
