/*
 * Stores two floats and does arithmetic, length, angle and interpolation on them, with static
 * functions and free operators that take and return values. Set, Normalize, the compound operators
 * and the reference from the non-const index change a vector in place. Two notions of equality
 * live side by side: == accepts a small distance, Equals does not. Vector3 is only
 * forward-declared, so the conversion to it has no body here, and the body of SmoothDamp is in
 * vector3.cpp.
 */
#pragma once

// 2D vector with the engine's conventions. An aggregate of two floats (stored byte-wise
// elsewhere): build it with braces, Vector2{x, y}; Vector2{} is zero.

#include <cmath>
#include <stdexcept>

#include "platform/math/mathf.h"

namespace engine {

struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // The engine's tolerance for ==: squared distance below this.
    static constexpr float kEqualSqrDistance = 1e-10f;
    static constexpr float kNormalizeEpsilon = 1e-5f;

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 PositiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 NegativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        throw std::out_of_range("Invalid Vector2 index!");
    }
    // Casting const away reuses the range check above. This is well defined even for a const
    // object, because the reference is only read and the result is a copy.
    float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // The squares overflow to infinity once a component passes about 1.8e19.
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Unit vector, or zero when the magnitude is 1e-5 or less.
    Vector2 Normalized() const {
        float mag = Magnitude();
        if (mag > kNormalizeEpsilon) return {x / mag, y / mag};
        return Zero();
    }
    void Normalize() { *this = Normalized(); }
    // Exact component compare (== uses the engine's tolerance).
    constexpr bool Equals(const Vector2& o) const { return x == o.x && y == o.y; }

    // Being constexpr makes this implicitly inline, so a source file that converts must also
    // include the definition.
    explicit constexpr operator Vector3() const;

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    constexpr Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    // Component-wise, as the engine's Vector2 does.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    // Engine equality: squared distance below 1e-10 (i.e. closer than 1e-5).
    friend constexpr bool operator==(Vector2 a, Vector2 b) {
        float dx = a.x - b.x;
        float dy = a.y - b.y;
        // Not transitive: x values of 0, 8e-6 and 1.6e-5 are equal to their neighbours, but the
        // two ends are not equal. An infinite component makes the difference infinite or NaN, so
        // PositiveInfinity() does not == itself, while Equals says it does.
        return dx * dx + dy * dy < kEqualSqrDistance;
    }
    friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 to = target - current;
        float sqDist = to.SqrMagnitude();
        // The zero test keeps the division below from being 0 / 0. A negative step moves away from
        // the target, and its square would look like a long reach, hence the sign test. From zero
        // to {3, 4} with step 2.5 the distance is 5 and the result {1.5, 2}.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = std::sqrt(sqDist);
        return {current.x + to.x / dist * maxDistanceDelta, current.y + to.y / dist * maxDistanceDelta};
    }
    // Unsigned angle in degrees, 0 when either vector is (near) zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Positive when to lies counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The 2D cross product gives the side: Right to Up is 1 * 1 - 0 * 0 = 1, so +90. Swapping
        // the arguments gives -90.
        float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sqr = v.SqrMagnitude();
        // Comparing squares saves the root for vectors that are already short enough, and those
        // come back unchanged.
        if (sqr > maxLength * maxLength) {
            float mag = std::sqrt(sqr);
            return {v.x / mag * maxLength, v.y / mag * maxLength};
        }
        return v;
    }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        // normal must be unit length. {1, -1} against {0, 1} has dot -1 and factor 2, giving {1,
        // 1}.
        float factor = -2.0f * Dot(normal, direction);
        return {factor * normal.x + direction.x, factor * normal.y + direction.y};
    }
    // currentVelocity is read and rewritten, so the caller keeps one per smoothed value and passes
    // it to each call.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

}  // namespace engine
