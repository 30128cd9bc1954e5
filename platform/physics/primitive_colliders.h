#pragma once
// The collider shapes ray casts see: a box (centre and size in the object's local space, so it
// turns and scales with its Transform) and a sphere (centre in local space; the radius scales by
// the largest of the Transform's scale axes, as the engine does).

#include "platform/math/vector3.h"
#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center) { m_center = center; }
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 size) { m_size = size; }

private:
    Vector3 m_center{};
    Vector3 m_size{1.0f, 1.0f, 1.0f};
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) = default;

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center) { m_center = center; }
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }

private:
    Vector3 m_center{};
    float m_radius = 0.5f;
};

}  // namespace engine
