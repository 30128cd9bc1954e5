#pragma once
// A plane: a unit normal and the signed distance of the origin from it (points p on the plane
// satisfy Dot(normal, p) + distance = 0; the normal side is positive).

#include <cmath>

#include "platform/math/ray.h"
#include "platform/math/vector3.h"

namespace engine {

struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }

    // The plane with that normal (made unit) through the point.
    static Plane FromNormalAndPoint(Vector3 inNormal, Vector3 inPoint) {
        const Vector3 n = inNormal.Normalized();
        return {n, -Vector3::Dot(n, inPoint)};
    }

    // Where the ray meets the plane: true with enter the distance along the ray when it meets it
    // ahead of its origin. A ray parallel to the plane gives false and enter 0; one that meets it
    // behind its origin gives false and a negative enter.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.Direction(), normal);
        const float toPlane = -Vector3::Dot(ray.Origin(), normal) - distance;
        if (std::fabs(along) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }
};

}  // namespace engine
