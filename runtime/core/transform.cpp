/*
 * Keeps a tree of local poses and works out world poses on demand. A change to a local value ends
 * in Touch, which drops the cached world values of the transform and its whole subtree; readers
 * such as rotation() and position() then refill just what they need, asking the parent first.
 * World setters convert into the parent's space and store local values, so a world pose set here
 * follows the parent's later changes.
 */
#include "runtime/core/transform.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"

namespace Runtime {
// Goes through the whole subtree even where nothing is cached, because each descendant's version
// must rise too.
void Transform::Touch() {
    ++_version;
    _cached = 0;
    for (Transform* child : _children) {
        child->Touch();
    }
}

const Transform::Turn& Transform::turn() const {
    if ((_cached & kTurn) == 0) {
        const float r = rotation() * Mathf::Deg2Rad;
        _turn = {std::cos(r), std::sin(r)};
        _cached |= kTurn;
    }
    return _turn;
}

const Transform::Turn& Transform::inverseTurn() const {
    if ((_cached & kInverseTurn) == 0) {
        const float r = -rotation() * Mathf::Deg2Rad;
        _inverseTurn = {std::cos(r), std::sin(r)};
        _cached |= kInverseTurn;
    }
    return _inverseTurn;
}

void Transform::SetLocalPosition(Vector2 p) {
    _localPosition = p;
    Touch();
}

void Transform::SetLocalRotation(float degrees) {
    _localRotation = degrees;
    Touch();
}

void Transform::SetLocalScale(Vector2 s) {
    _localScale = s;
    Touch();
}

Vector2 Transform::lossyScale() const {
    if ((_cached & kScale) == 0) {
        _lossyScale = _parent ? Vector2::Scale(_parent->lossyScale(), _localScale) : _localScale;
        _cached |= kScale;
    }
    return _lossyScale;
}

float Transform::rotation() const {
    if ((_cached & kRotation) == 0) {
        if (!_parent) {
            _worldRotation = _localRotation;
        } else {
            const Vector2 ps = _parent->lossyScale();
            // A parent mirrored on one axis reverses the sense of turning: under scale (-1, 1) at
            // 30 degrees, a local 20 gives 30 - 20 = 10. Two negative axes cancel out.
            const float sign = ps.x * ps.y < 0.0F ? -1.0F : 1.0F;
            _worldRotation = _parent->rotation() + sign * _localRotation;
        }
        _cached |= kRotation;
    }
    return _worldRotation;
}

Vector2 Transform::TransformPoint(Vector2 local) const {
    // Scale, then turn, then shift: local (1, 0) with scale 2, rotation 90 and position (5, 0)
    // lands on about (5, 2).
    return turn().Apply(Vector2::Scale(local, lossyScale())) + position();
}

Vector2 Transform::TransformDirection(Vector2 local) const {
    return turn().Apply(local);
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    const Vector2 s = lossyScale();
    const Vector2 unrotated = inverseTurn().Apply(world - position());
    // Undoes TransformPoint's steps in reverse. An axis scaled to zero can't be undone and gives 0
    // instead of a division by zero.
    return {s.x != 0.0F ? unrotated.x / s.x : 0.0F, s.y != 0.0F ? unrotated.y / s.y : 0.0F};
}

Vector2 Transform::position() const {
    if ((_cached & kPosition) == 0) {
        _worldPosition = _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
        _cached |= kPosition;
    }
    return _worldPosition;
}

void Transform::SetPosition(Vector2 worldPosition) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition);
}

float Transform::LocalRotationFor(float worldDegrees) const {
    if (!_parent) {
        return worldDegrees;
    }
    const Vector2 ps = _parent->lossyScale();
    const float sign = ps.x * ps.y < 0.0F ? -1.0F : 1.0F;
    // Solves rotation() for the local angle: world 10 under a mirrored parent at 30 gives -(10 -
    // 30) = 20.
    return sign * (worldDegrees - _parent->rotation());
}

void Transform::SetRotation(float worldDegrees) { SetLocalRotation(LocalRotationFor(worldDegrees)); }

void Transform::SetPositionAndRotation(Vector2 worldPosition, float worldDegrees) {
    _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
    _localRotation = LocalRotationFor(worldDegrees);
    Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Taking itself or a descendant as parent would close a loop, and the walks in Touch, root and
    // IsChildOf would not end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) {
        return;
    }
    // Read before the link changes, as all three depend on the old parent.
    const Vector2 worldPos = position();
    const float worldRot = rotation();
    const Vector2 worldScale = lossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    // The world pose below is read again under the new parent.
    Touch();
    if (_parent) {
        _parent->_children.push_back(this);
        _owner->MoveToSceneOf(_parent->gameObject());
    }
    if (worldPositionStays) {
        const Vector2 ps = _parent ? _parent->lossyScale() : Vector2::one();
        // World scale 2 under a parent scaled by 4 becomes local 0.5. Where the parent's axis is
        // zero, the world value is stored unchanged.
        _localScale = {ps.x != 0.0F ? worldScale.x / ps.x : worldScale.x, ps.y != 0.0F ? worldScale.y / ps.y : worldScale.y};
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    Touch();
    // Called last, when links, scene and pose are settled.
    _owner->OnParentChanged();
}

void Transform::SetAsLastSibling() {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    if (self != siblings.end()) {
        // Later siblings keep their order: [a, self, b, c] becomes [a, b, c, self].
        std::rotate(self, self + 1, siblings.end());
    }
}

Transform& Transform::root() { return _parent ? _parent->root() : *this; }

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

} // namespace Runtime
