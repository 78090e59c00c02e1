#include "runtime/core/transform.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"

namespace Runtime {
namespace {

Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

void Transform::Touch() {
    ++_version;
    for (Transform* child : _children) {
        child->Touch();
    }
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
    return _parent ? Vector2::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

float Transform::rotation() const {
    if (!_parent) {
        return _localRotation;
    }
    const Vector2 ps = _parent->lossyScale();
    const float sign = ps.x * ps.y < 0.0F ? -1.0F : 1.0F;
    return _parent->rotation() + sign * _localRotation;
}

Vector2 Transform::TransformPoint(Vector2 local) const {
    return Rotate(Vector2::Scale(local, lossyScale()), rotation()) + position();
}

Vector2 Transform::TransformDirection(Vector2 local) const { return Rotate(local, rotation()); }

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    const Vector2 s = lossyScale();
    const Vector2 unrotated = Rotate(world - position(), -rotation());
    return {s.x != 0.0F ? unrotated.x / s.x : 0.0F, s.y != 0.0F ? unrotated.y / s.y : 0.0F};
}

Vector2 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector2 worldPosition) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(float worldDegrees) {
    if (!_parent) {
        SetLocalRotation(worldDegrees);
        return;
    }
    const Vector2 ps = _parent->lossyScale();
    const float sign = ps.x * ps.y < 0.0F ? -1.0F : 1.0F;
    SetLocalRotation(sign * (worldDegrees - _parent->rotation()));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) {
        return;
    }
    const Vector2 worldPos = position();
    const float worldRot = rotation();
    const Vector2 worldScale = lossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    if (_parent) {
        _parent->_children.push_back(this);
        _owner->MoveToSceneOf(_parent->gameObject());
    }
    if (worldPositionStays) {
        const Vector2 ps = _parent ? _parent->lossyScale() : Vector2::one();
        _localScale = {ps.x != 0.0F ? worldScale.x / ps.x : worldScale.x, ps.y != 0.0F ? worldScale.y / ps.y : worldScale.y};
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    Touch();
    _owner->OnParentChanged();
}

void Transform::SetAsLastSibling() {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    if (self != siblings.end()) {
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
