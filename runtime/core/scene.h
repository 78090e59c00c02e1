#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/game_object.h"

namespace Runtime {

class GameLoop;
class PhysicsWorld;

/// A set of game objects loaded together. Owns its objects; destroys are deferred to FlushDestroys.
class Scene {
public:
    Scene(GameLoop& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    GameLoop& engine() const { return *_engine; }

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

    /// Marks an object (and its children) for destruction at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    /// First component of type T on an object of this scene (active objects unless includeInactive).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : _components) {
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->gameObject().destroyRequested() && (includeInactive || c->gameObject().activeInHierarchy())) {
                return t;
            }
        }
        return nullptr;
    }

    std::vector<GameObject*> RootObjects() const;
    /// Appends the root objects to `out` (no allocation once `out` has grown).
    void CollectRootObjects(std::vector<GameObject*>& out) const;
    std::size_t objectCount() const { return _objects.size(); }

    // Loop-facing: called from the frame loop.
    void CollectComponents(std::vector<Component*>& out) const;
    /// Appends the started components that may take the per-frame hook `which` (kFixedUpdate,
    /// kUpdate or kLateUpdate), in the order they joined the scene: every component the frame
    /// loop could call for it.
    void CollectTakers(Component::Hook which, std::vector<Component*>& out) const;
    /// Drops from that list the components found not to override the hook.
    void DropNonTakers(Component::Hook which);
    /// Runs Start on every enabled component that has not started yet.
    void RunPendingStarts();
    /// Destroys what was marked; OnDisable then OnDestroy run before an object is freed.
    void FlushDestroys();
    /// Destroys every object now (scene unload).
    void DestroyAllObjects();
    /// Moves an object and its subtree into another scene.
    void TransferTo(GameObject& root, Scene& target);
    bool HasPendingDestroys() const { return !_pendingDestroy.empty(); }
    /// This scene's physics world, made on first use; it lives as long as the scene.
    PhysicsWorld& physics();
    /// The physics world if one was made, else null (the engine steps only those).
    PhysicsWorld* physicsIfCreated() const { return _physics.get(); }

private:
    friend class GameObject;
    friend class Component;
    void RegisterComponent(Component& component);
    void QueueStart(Component& component);
    /// A component has started (or joined this scene started): into the hook lists it may take.
    void AddTaker(Component& component);
    void RemoveTaker(const Component& component);
    static bool JoinedBefore(const Component* a, const Component* b) { return a->_joined < b->_joined; }
    void FreeObject(GameObject& object);
    void FreeComponent(Component& component);

    GameLoop* _engine;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;
    std::vector<Component*> _pendingStart;
    // Per per-frame hook (FixedUpdate, Update, LateUpdate): the started components that may
    // take it, by join order. A frame visits these, not every component of the scene.
    std::array<std::vector<Component*>, 3> _takers;
    std::vector<Ref<GameObject>> _pendingDestroy;
    std::vector<Ref<Component>> _pendingComponentDestroy;
    // Last: destroyed after the objects, whose OnDestroy removes their bodies from it.
    std::unique_ptr<PhysicsWorld> _physics;
};

/// Destroys at the end of the frame (through the object's scene).
void Destroy(GameObject& object);
void Destroy(Component& component);
/// Destroys after `delaySeconds` of game time.
void Destroy(GameObject& object, float delaySeconds);

} // namespace Runtime
