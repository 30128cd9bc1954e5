#pragma once
// A plane: a unit normal and the signed distance of the origin from it (points p on the plane
// satisfy Dot(normal, p) + distance = 0; the normal side is positive).

#include "platform/math/vector3.h"

namespace engine {

struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
};

}  // namespace engine
