#pragma once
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

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Contact and trigger call-outs, handed out after the physics step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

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
};

} // namespace Runtime
