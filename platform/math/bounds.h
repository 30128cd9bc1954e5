#pragma once

// Axis-aligned box as centre and extents (half the size). An aggregate:
// Bounds{center, extents} takes EXTENTS; use FromCenterSize(center, size) for the engine's
// (center, size) form, FromMinMax(min, max) for corners.

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    static constexpr Bounds FromCenterSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }
    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void SetSize(Vector3 size) { extents = size * 0.5f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr void SetMin(Vector3 v) { SetMinMax(v, Max()); }
    constexpr void SetMax(Vector3 v) { SetMinMax(Min(), v); }
    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Faces inclusive.
    constexpr bool Contains(Vector3 point) const {
        Vector3 lo = Min();
        Vector3 hi = Max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    // Grows the box to include point.
    constexpr void Encapsulate(Vector3 point) {
        SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }
    constexpr void Encapsulate(const Bounds& other) {
        Encapsulate(other.center - other.extents);
        Encapsulate(other.center + other.extents);
    }
    // Grows the SIZE by amount on every axis (extents by half of it).
    constexpr void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    constexpr void Expand(Vector3 amount) { extents += amount * 0.5f; }
    // Touching faces count as intersecting.
    constexpr bool Intersects(const Bounds& other) const {
        Vector3 aMin = Min();
        Vector3 aMax = Max();
        Vector3 bMin = other.Min();
        Vector3 bMax = other.Max();
        return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y &&
               aMin.z <= bMax.z && aMax.z >= bMin.z;
    }
    // Nearest point of the box to point (point itself when inside).
    constexpr Vector3 ClosestPoint(Vector3 point) const {
        return Vector3::Min(Vector3::Max(point, Min()), Max());
    }
    constexpr float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }

    // Vector3 tolerance on centre and extents.
    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace engine
