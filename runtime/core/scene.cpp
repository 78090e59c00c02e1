/*
 * Owns a scene's objects and runs their components' starts and destroys in batches. A component
 * joins with a growing number, waits in a queue for RunPendingStarts, and from then on sits in the
 * per-frame hook lists, which stay sorted by that number. Destroy only marks and queues;
 * FlushDestroys later calls the hooks and frees the memory. The component lists hold plain
 * pointers, so freeing a component includes taking it out of each of them.
 */
#include "runtime/core/scene.h"

#include <algorithm>
#include <functional>

#include "runtime/core/game_loop.h"
#include "runtime/physics/physics_world.h"

namespace Runtime {
namespace {

// Appends parents before their children, depth first.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) {
        CollectSubtree(child->gameObject(), out);
    }
}

template <class T>
void EraseValue(std::vector<T*>& v, const T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// Shared by all scenes, so a component that moves to another scene gets a number above every one
// already there.
std::uint64_t g_lastJoin = 0;

// The position here is the index into _takers; TakerList must give the same index for each hook.
constexpr std::array<Component::Hook, 3> kFrameHooks{Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate};

std::size_t TakerList(Component::Hook which) {
    return which == Component::kFixedUpdate ? 0 : (which == Component::kUpdate ? 1 : 2);
}

} // namespace

Scene::Scene(GameLoop& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}

// Runs while _physics still exists. Left to member destruction, _physics would go first, being
// declared last, and OnDestroy could not reach the bodies.
Scene::~Scene() { DestroyAllObjects(); }

PhysicsWorld& Scene::physics() {
    if (!_physics) {
        _physics = std::make_unique<PhysicsWorld>(*this);
    }
    return *_physics;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *_objects.back();
    if (parent != nullptr) {
        object.transform().SetParent(parent, false);
    }
    return object;
}

void Scene::RegisterComponent(Component& component) {
    component._joined = ++g_lastJoin;
    _components.push_back(&component);
}

void Scene::AddTaker(Component& component) {
    for (std::size_t i = 0; i < kFrameHooks.size(); ++i) {
        if (component.MayUse(kFrameHooks[i])) {
            auto& list = _takers[i];
            // Components may start in another order than they joined: number 5 starting after
            // number 7 is still inserted before it.
            list.insert(std::upper_bound(list.begin(), list.end(), &component, JoinedBefore), &component);
        }
    }
}

void Scene::RemoveTaker(const Component& component) {
    for (auto& list : _takers) {
        // Binary search by join number, so this must run before _joined changes. For a component
        // not in the list it lands on another element or the end, and nothing is erased.
        const auto at = std::lower_bound(list.begin(), list.end(), &component, JoinedBefore);
        if (at != list.end() && *at == &component) {
            list.erase(at);
        }
    }
}

void Scene::CollectTakers(Component::Hook which, std::vector<Component*>& out) const {
    const auto& list = _takers[TakerList(which)];
    out.insert(out.end(), list.begin(), list.end());
}

void Scene::DropNonTakers(Component::Hook which) {
    std::erase_if(_takers[TakerList(which)], [which](const Component* c) { return !c->MayUse(which); });
}

void Scene::QueueStart(Component& component) {
    if (std::find(_pendingStart.begin(), _pendingStart.end(), &component) == _pendingStart.end()) {
        _pendingStart.push_back(&component);
    }
}

void Scene::Destroy(GameObject& object) {
    if (object._destroyRequested) {
        return;
    }
    object._destroyRequested = true;
    // Queued as a weak handle: if the object is freed with its parent first, the entry reads empty
    // and is skipped.
    _pendingDestroy.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (component._destroyRequested) {
        return;
    }
    component._destroyRequested = true;
    _pendingComponentDestroy.emplace_back(component);
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    CollectRootObjects(roots);
    return roots;
}

void Scene::CollectRootObjects(std::vector<GameObject*>& out) const {
    for (const auto& o : _objects) {
        if (o->transform().parent() == nullptr) {
            out.push_back(o.get());
        }
    }
}

void Scene::CollectComponents(std::vector<Component*>& out) const {
    out.insert(out.end(), _components.begin(), _components.end());
}

void Scene::RunPendingStarts() {
    // Starting may enable more components; loop until nothing new is pending.
    while (!_pendingStart.empty()) {
        std::vector<Component*> batch;
        // The swap leaves _pendingStart empty, so components queued by a Start call go into the
        // next round and do not disturb this loop.
        batch.swap(_pendingStart);
        // Weak handles, since one Start may free a component later in the batch.
        std::vector<Ref<Component>> refs(batch.begin(), batch.end());
        for (auto& ref : refs) {
            Component* c = ref.get();
            // An inactive component is dropped here and starts only if it is queued again.
            if (c == nullptr || c->_started || !c->isActiveAndEnabled()) {
                continue;
            }
            // Set before the call, so that being queued again during Start cannot run Start twice.
            c->_started = true;
            AddTaker(*c);
            GameLoop::SafeCall(*c, "Start", [c] { c->Start(); });
        }
    }
}

void Scene::FlushDestroys() {
    // OnDestroy may destroy more: drain until both lists are empty.
    while (!_pendingDestroy.empty() || !_pendingComponentDestroy.empty()) {
        std::vector<Ref<Component>> components;
        // Marks made by the hooks land in the emptied member list and are handled in the next
        // round.
        components.swap(_pendingComponentDestroy);
        for (auto& ref : components) {
            if (Component* c = ref.get()) {
                FreeComponent(*c);
            }
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(_pendingDestroy);
        for (auto& ref : objects) {
            if (GameObject* o = ref.get()) {
                FreeObject(*o);
            }
        }
    }
}

void Scene::FreeComponent(Component& component) {
    component._destroyRequested = true;
    component.RefreshEnabledState();
    // A component that never awoke gets no OnDestroy.
    if (component._awoken) {
        GameLoop::SafeCall(component, "OnDestroy", [&component] { component.OnDestroy(); });
    }
    component.MarkDead();
    EraseValue(_components, &component);
    EraseValue(_pendingStart, &component);
    RemoveTaker(component);
    auto& owned = component._gameObject->_components;
    // Frees the component, so this comes last; the reference is dangling afterwards.
    owned.erase(std::remove_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; }),
                owned.end());
}

void Scene::FreeObject(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    // Every component sees OnDisable, then every component sees OnDestroy, as a whole subtree goes.
    for (auto& ref : refs) {
        if (GameObject* o = ref.get()) {
            o->_destroyRequested = true;
            // By index, and with the size read each time, because a hook may add components and
            // reallocate the vector.
            for (std::size_t i = 0; i < o->_components.size(); ++i) {
                Component* c = o->_components[i].get();
                c->_destroyRequested = true;
                c->RefreshEnabledState();
            }
        }
    }
    for (auto& ref : refs) {
        if (GameObject* o = ref.get()) {
            for (std::size_t i = 0; i < o->_components.size(); ++i) {
                Component* c = o->_components[i].get();
                if (c->_awoken && c->Exists()) {
                    GameLoop::SafeCall(*c, "OnDestroy", [c] { c->OnDestroy(); });
                }
            }
        }
    }
    // A hook may already have freed the object, which leaves nothing to do.
    if (!object.Exists()) {
        return;
    }
    // The object may have moved to another scene since it was marked (DontDestroyOnLoad).
    Scene& owner = *object._scene;
    // Detaches the object so that its former parent keeps no pointer to freed memory.
    object.transform().SetParent(nullptr, true);
    subtree.clear();
    // Collected afresh, because the hooks may have added, moved or freed children since the first
    // walk.
    CollectSubtree(object, subtree);
    std::size_t count = 0;
    for (const GameObject* o : subtree) {
        count += o->_components.size();
    }
    std::vector<const Component*> gone;
    gone.reserve(count);
    for (GameObject* o : subtree) {
        for (const auto& c : o->_components) {
            c->MarkDead();
            owner.RemoveTaker(*c);
            gone.push_back(c.get());
        }
        o->MarkDead();
    }
    // One pass over the scene's lists for the whole subtree.
    std::sort(gone.begin(), gone.end(), std::less<>());
    const auto isGone = [&gone](const Component* c) { return std::binary_search(gone.begin(), gone.end(), c, std::less<>()); };
    // erase_if keeps the order of what remains, so _components stays in join order.
    std::erase_if(owner._components, isGone);
    std::erase_if(owner._pendingStart, isGone);
    auto& objects = owner._objects;
    // Frees the objects and their components, so it follows the list clean-up. The pointers in
    // `subtree` are only compared, not followed.
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&](const auto& o) { return std::find(subtree.begin(), subtree.end(), o.get()) != subtree.end(); }),
                  objects.end());
}

void Scene::DestroyAllObjects() {
    // RootObjects returns its own vector, and children go with their roots.
    for (GameObject* root : RootObjects()) {
        Destroy(*root);
    }
    FlushDestroys();
    // Catches objects that an OnDestroy created during the flush without marking them.
    _objects.clear();
    _components.clear();
    _pendingStart.clear();
    for (auto& list : _takers) {
        list.clear();
    }
}

void Scene::TransferTo(GameObject& root, Scene& target) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        auto it = std::find_if(_objects.begin(), _objects.end(), [&](const auto& p) { return p.get() == o; });
        if (it == _objects.end()) {
            continue;
        }
        // Only the owning pointer moves; the object keeps its address, so pointers and Refs to it
        // stay valid.
        target._objects.push_back(std::move(*it));
        _objects.erase(it);
        o->_scene = &target;
        for (const auto& c : o->_components) {
            EraseValue(_components, c.get());
            // Must come before RegisterComponent, which renumbers the component: if number 4
            // became 12, the search in the old list would miss it.
            RemoveTaker(*c);
            target.RegisterComponent(*c);
            if (c->_started) {
                target.AddTaker(*c);
            }
            // A component still waiting for Start takes its place in the queue along, and starts
            // in the target scene.
            if (std::find(_pendingStart.begin(), _pendingStart.end(), c.get()) != _pendingStart.end()) {
                EraseValue(_pendingStart, c.get());
                target._pendingStart.push_back(c.get());
            }
        }
    }
}

void Destroy(GameObject& object) { object.scene().Destroy(object); }

void Destroy(Component& component) { component.gameObject().scene().Destroy(component); }

void Destroy(GameObject& object, float delaySeconds) {
    // The handle reads empty if the object is gone when the timer fires. Otherwise Destroy goes
    // through the scene the object is in at that time, not the one it was in at the call.
    Ref<GameObject> ref(object);
    object.scene().engine().timers().After(delaySeconds, TimeKind::Game, [ref] {
        if (GameObject* o = ref.get()) {
            Destroy(*o);
        }
    });
}

} // namespace Runtime
