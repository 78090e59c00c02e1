#pragma once
#include <vector>

#include "runtime/core/vector2.h"

namespace Runtime {

class GameObject;

/// Position (world units), rotation (degrees, counter-clockwise) and scale of a game object,
/// relative to its parent. Owned by its GameObject. The world pose is worked out when first read
/// after a change of this transform or an ancestor, and kept until the next.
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
    /// SetPosition and SetRotation at once (one change to the children, not two).
    void SetPositionAndRotation(Vector2 worldPosition, float worldDegrees);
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
    /// cos and sin of an angle in degrees, as a rotation applies them.
    struct Turn {
        float c = 1.0F;
        float s = 0.0F;
        Vector2 Apply(Vector2 v) const { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
    };
    void Touch();
    /// The local rotation that gives `worldDegrees` under the parent.
    float LocalRotationFor(float worldDegrees) const;
    /// The turn of rotation() and of its opposite (for InverseTransformPoint).
    const Turn& turn() const;
    const Turn& inverseTurn() const;

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector2 _localPosition{};
    float _localRotation = 0.0F;
    Vector2 _localScale = Vector2::one();
    unsigned _version = 0;
    // The world pose as last worked out; each part valid until the next Touch.
    enum Cached : unsigned { kPosition = 1U, kRotation = 2U, kScale = 4U, kTurn = 8U, kInverseTurn = 16U };
    mutable unsigned _cached = 0;
    mutable Vector2 _worldPosition{};
    mutable float _worldRotation = 0.0F;
    mutable Vector2 _lossyScale = Vector2::one();
    mutable Turn _turn;
    mutable Turn _inverseTurn;
};

} // namespace Runtime
