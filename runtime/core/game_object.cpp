/*
 * Keeps an object's components and tag, and passes changes in its activity down its subtree. A new
 * component is first joined to the object and registered with the scene, then woken, so its hooks
 * run with both in place. SetActive changes one flag and refreshes this object and its
 * descendants, where each component compares its state and calls the hooks that are due.
 */
#include "runtime/core/game_object.h"

#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"
#include "runtime/core/tags.h"

namespace Runtime {

GameObject::GameObject(Scene& scene, std::string name)
    : Object(std::move(name)), _scene(&scene), _transform(*this), _tag(Tags::Untagged) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent != nullptr ? parent->gameObject().scene() : GameLoop::Current().scenes().activeScene();
    return scene.CreateGameObject(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    Join(std::move(component));
    Wake(c);
}

void GameObject::Join(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Must come before Wake, which reads the owner to work out whether the component is active.
    c._gameObject = this;
    _components.push_back(std::move(component));
    _scene->RegisterComponent(c);
}

void GameObject::Wake(Component& component) { component.RefreshEnabledState(); }

void GameObject::SetTag(std::string_view name) {
    if (!Tags::IsDefined(name)) {
        Log::Error("Tag '" + std::string(name) + "' is not defined; '" + this->name() + "' keeps '" + _tag + "'.");
        return;
    }
    _tag = std::string(name);
}

bool GameObject::CompareTag(std::string_view name) const {
    if (!Tags::IsDefined(name)) {
        Log::Error("Tag '" + std::string(name) + "' is not defined.");
        return false;
    }
    return _tag == name;
}

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough: a child with its own flag set under an inactive parent
    // counts as inactive.
    for (const Transform* t = &_transform; t != nullptr; t = t->parent()) {
        if (!t->gameObject()._activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    // Set before the refresh, which reads it through activeInHierarchy.
    _activeSelf = active;
    RefreshSubtree();
}

void GameObject::RefreshSubtree() {
    // Copy: a hook may add components or children.
    std::vector<Component*> own;
    own.reserve(_components.size());
    for (const auto& c : _components) {
        own.push_back(c.get());
    }
    // Own components come before the children's, so when both are due a parent's Awake runs ahead
    // of its children's.
    for (Component* c : own) {
        c->RefreshEnabledState();
    }
    const std::vector<Transform*> children = _transform.children();
    for (Transform* child : children) {
        child->gameObject().RefreshSubtree();
    }
}

void GameObject::MoveToSceneOf(const GameObject& other) {
    if (other._scene != _scene) {
        _scene->TransferTo(*this, *other._scene);
    }
}

} // namespace Runtime
