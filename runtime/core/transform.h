#pragma once
#include <vector>

#include "runtime/core/vector2.h"

namespace Runtime {

class GameObject;

/// Position (world units), rotation (degrees, counter-clockwise) and scale of a game object,
/// relative to its parent. Owned by its GameObject.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_owner; }

    Vector2 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector2 p);
    float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    Vector2 localScale() const { return _localScale; }
    void SetLocalScale(Vector2 s);

    Vector2 position() const;
    void SetPosition(Vector2 worldPosition);
    float rotation() const;
    void SetRotation(float worldDegrees);
    /// Product of the scales up the hierarchy.
    Vector2 lossyScale() const;

    /// Local point to world.
    Vector2 TransformPoint(Vector2 local) const;
    /// World point to local.
    Vector2 InverseTransformPoint(Vector2 world) const;
    /// Local direction to world (rotation only).
    Vector2 TransformDirection(Vector2 local) const;
    Vector2 right() const { return TransformDirection(Vector2::right()); }
    Vector2 up() const { return TransformDirection(Vector2::up()); }

    Transform* parent() const { return _parent; }
    /// Re-parents; with worldPositionStays the world pose is kept. Moves the object into the parent's scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const { return *_children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return _children; }
    Transform& root();
    /// Moves this transform to the end of its parent's children (drawn last, over its siblings).
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;

    /// Bumped on every change of this transform or an ancestor's; lets physics tell a teleport from its own writes.
    unsigned version() const { return _version; }

private:
    void Touch();

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector2 _localPosition{};
    float _localRotation = 0.0F;
    Vector2 _localScale = Vector2::one();
    unsigned _version = 0;
};

} // namespace Runtime
