/*
 * A small value type for 2D arithmetic: the operators work per component, the plain ones returning
 * a new vector and the compound ones changing this one in place. Functions that need a square root
 * or trigonometry are not constexpr.
 */
#pragma once
#include <cmath>

namespace Runtime {

/// A 2D vector in world units (or canvas units for UI).
struct Vector2 {
    float x = 0.0F;
    float y = 0.0F;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0F, 0.0F}; }
    static constexpr Vector2 one() { return {1.0F, 1.0F}; }
    static constexpr Vector2 up() { return {0.0F, 1.0F}; }
    static constexpr Vector2 right() { return {1.0F, 0.0F}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Has no zero check; a divisor of 0 gives infinities or NaN.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when comparing lengths: (3, 4) gives 25, to be held against a squared
    // limit.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        const float m = magnitude();
        // A length of 1e-5 or less gives the zero vector, so the result isn't always of length 1.
        return m > 1e-5F ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // t is not clamped: from (0, 0) to (10, 0), 1.5 gives (15, 0).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    /// `v` turned counter-clockwise by `radians`.
    static Vector2 Rotate(Vector2 v, float radians) {
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

} // namespace Runtime
