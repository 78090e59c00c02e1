#pragma once
#include <cstdint>

#include "runtime/core/object.h"
#include "runtime/core/ref.h"

namespace Runtime {

class GameObject;
class Transform;
class Routine;
struct Collision2D;
class Collider2D;

/// Behaviour attached to a GameObject. The engine calls the lifecycle hooks in the frame order
/// (see GameLoop::RunFrame); exceptions thrown from a hook are logged and do not stop the frame.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return _onEnableCalled; }

    template <class T>
    T* GetComponent() const;

    /// Starts a routine owned by this component; it stops when the component is disabled or destroyed.
    /// Returns an id for StopRoutine.
    int StartRoutine(Routine routine);
    void StopRoutine(int id);

    /// The per-frame and contact hooks the engine skips once it has found a component does not
    /// override them: the empty versions here note that they were reached. An override therefore
    /// never calls Component's own (empty) hook.
    enum Hook : std::uint8_t {
        kFixedUpdate = 1U << 0U,
        kUpdate = 1U << 1U,
        kLateUpdate = 1U << 2U,
        kCollisionEnter = 1U << 3U,
        kCollisionStay = 1U << 4U,
        kCollisionExit = 1U << 5U,
        kTriggerEnter = 1U << 6U,
        kTriggerExit = 1U << 7U,
    };
    /// False once the hook was found not overridden (it is then never called again).
    bool MayUse(Hook hook) const { return (_emptyHooks & hook) == 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { _emptyHooks |= kFixedUpdate; }
    virtual void Update() { _emptyHooks |= kUpdate; }
    virtual void LateUpdate() { _emptyHooks |= kLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Contact and trigger call-outs, handed out after the physics step.
    virtual void OnCollisionEnter2D(const Collision2D&) { _emptyHooks |= kCollisionEnter; }
    virtual void OnCollisionStay2D(const Collision2D&) { _emptyHooks |= kCollisionStay; }
    virtual void OnCollisionExit2D(const Collision2D&) { _emptyHooks |= kCollisionExit; }
    virtual void OnTriggerEnter2D(Collider2D&) { _emptyHooks |= kTriggerEnter; }
    virtual void OnTriggerExit2D(Collider2D&) { _emptyHooks |= kTriggerExit; }

    /// Whether Start has run.
    bool started() const { return _started; }

private:
    friend class GameObject;
    friend class Scene;

    /// Brings the enabled state in line with enabled() and the object's activity (Awake/OnEnable/OnDisable).
    void RefreshEnabledState();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false;
    bool _destroyRequested = false;
    std::uint8_t _emptyHooks = 0;
    // When the component joined its scene: the scene's per-frame hooks go out in this order.
    std::uint64_t _joined = 0;
};

} // namespace Runtime
