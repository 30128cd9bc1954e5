/*
 * Gives four floats component-wise arithmetic, comparison, interpolation and projection, all
 * inline and mostly constexpr. SqrMagnitude underlies Magnitude, the tolerant == and MoveTowards,
 * and Magnitude in turn serves Normalized and Distance. Set, Normalize and the compound
 * assignments change the object in place, while the binary operators and static functions return
 * new values. The w component counts in lengths, dot products and equality just as the others do,
 * so {3, 4, 0, 1} has a squared length of 26, not 25.
 */
#pragma once

// 4D vector. An aggregate of four floats: Vector4{x, y, z, w}; Vector4{} is zero.

#include <cmath>
#include <stdexcept>

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEqualSqrDistance = 1e-10f;
    static constexpr float kNormalizeEpsilon = 1e-5f;

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Vector4 PositiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector4 NegativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                Mathf::NegativeInfinity};
    }
    // From a point or direction: w = 0 (use Vector4{v.x, v.y, v.z, 1} for a point to transform).
    static constexpr Vector4 From(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }
    static constexpr Vector4 From(Vector2 v) { return {v.x, v.y, 0.0f, 0.0f}; }

    float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Invalid Vector4 index!");
        }
    }
    // Reuses the range check of the non-const overload. The cast does no harm to a const object
    // because the reference is only read and returned by value.
    float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const {
        float mag = Magnitude();
        // The strict test keeps tiny lengths out of the division: a magnitude of 1e-5 or less
        // gives zero instead of a unit vector.
        if (mag > kNormalizeEpsilon) return {x / mag, y / mag, z / mag, w / mag};
        return Zero();
    }
    void Normalize() { *this = Normalized(); }
    // Exact compare, so two PositiveInfinity() values are equal here. Under == they are not,
    // because infinity minus infinity is NaN and fails the tolerance test.
    constexpr bool Equals(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    // Drops w without dividing by it.
    explicit constexpr operator Vector3() const { return {x, y, z}; }
    explicit constexpr operator Vector2() const { return {x, y}; }

    constexpr Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        w *= d;
        return *this;
    }
    constexpr Vector4& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    // Engine equality: squared distance below 1e-10.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        // A difference of 5e-6 in one component squares to 2.5e-11 and counts as equal; 2e-5
        // squares to 4e-10 and does not.
        return (a - b).SqrMagnitude() < kEqualSqrDistance;
    }
    friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
    // Goes past the ends when t is outside 0 to 1: from 0 to 10 with t = 1.5 gives 15, where Lerp
    // stops at 10.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        Vector4 to = target - current;
        float sqDist = to.SqrMagnitude();
        // Comparing squares saves a root, but squaring hides the sign, hence the separate >= 0
        // test. A negative delta goes on to the last line and moves away from target. Returning
        // early at distance zero also avoids dividing by it.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = std::sqrt(sqDist);
        return current + to / dist * maxDistanceDelta;
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Project(Vector4 a, Vector4 b) {
        float sqr = Dot(b, b);
        // A near-zero b has no usable direction and would make the division below blow up.
        if (sqr < Mathf::Epsilon) return Zero();
        // With a = {3, 4, 0, 0} and b = {2, 0, 0, 0} the factor is 6 / 4 = 1.5, giving {3, 0, 0,
        // 0}.
        return b * (Dot(a, b) / sqr);
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
};

}  // namespace engine
