#pragma once
// Internal to runtime/physics: the only header outside .cpp files that sees Box2D.
#include <box2d/box2d.h>

#include <cmath>

#include "runtime/core/vector2.h"

namespace Runtime {

class Collider2D;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
/// The collider a fixture was built for (Box2D 2.4.1 has no const user-data getter).
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
/// Order-free key of two ids.
inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

} // namespace Runtime
