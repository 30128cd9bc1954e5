#pragma once
// A half line: an origin and a unit direction (a zero direction stays zero).

#include "platform/math/vector3.h"

namespace engine {

struct Ray {
    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : m_origin(origin), m_direction(direction.Normalized()) {}

    Vector3 Origin() const { return m_origin; }
    void SetOrigin(Vector3 origin) { m_origin = origin; }
    Vector3 Direction() const { return m_direction; }
    void SetDirection(Vector3 direction) { m_direction = direction.Normalized(); }
    // The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return m_origin + m_direction * distance; }

private:
    Vector3 m_origin{};
    Vector3 m_direction{};
};

}  // namespace engine
