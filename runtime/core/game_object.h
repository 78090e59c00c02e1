#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/core/transform.h"

namespace Runtime {

class Scene;

/// A node of a scene: a transform, components and an active flag. Owned by its Scene.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    /// Creates an object under `parent`, in the parent's scene; without one, at the root of the
    /// running engine's active scene.
    static GameObject& Create(std::string name, Transform* parent = nullptr);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }

    /// Adds a component; Awake and OnEnable run at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    /// Adds a component and lets `fill(component)` set its fields before its Awake and OnEnable
    /// (which then run at once when the object is active): the one way a template gives a
    /// component what its Awake reads. The component is on this object while `fill` runs.
    template <class T, class Fill>
        requires std::is_invocable_v<Fill&, T&> && (!std::is_constructible_v<T, Fill>)
    T& AddComponent(Fill&& fill) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T& component = *owned;
        Join(std::move(owned));
        fill(component);
        Wake(component);
        return component;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyRequested) {
                return t;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyRequested) {
                out.push_back(t);
            }
        }
        return out;
    }

    /// Depth-first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const Transform* child : _transform.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t != nullptr; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    void SetActive(bool active);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;

    /// Physics layer index (see the physics layer table).
    int layer = 0;
    /// The object's tag, a name from the tag table (Tags); "Untagged" until set.
    const std::string& tag() const { return _tag; }
    /// A name that is not in the tag table is logged and leaves the tag as it was.
    void SetTag(std::string_view name);
    /// Whether the tag is `name`; a name missing from the table is logged and never matches.
    bool CompareTag(std::string_view name) const;

    bool destroyRequested() const { return _destroyRequested; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    /// Attach in two halves: on the object, then its call-outs brought in line.
    void Join(std::unique_ptr<Component> component);
    static void Wake(Component& component);
    void RefreshSubtree();
    void OnParentChanged() { RefreshSubtree(); }
    void MoveToSceneOf(const GameObject& other);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (T* t : GetComponents<T>()) {
            out.push_back(t);
        }
        for (const Transform* child : _transform.children()) {
            child->gameObject().CollectInChildren(out, includeInactive);
        }
    }

    Scene* _scene;
    Transform _transform;
    std::string _tag;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _destroyRequested = false;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

} // namespace Runtime
