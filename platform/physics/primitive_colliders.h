#pragma once
// The collider shapes ray casts see: a box (centre and size in the object's local space, so it
// turns and scales with its Transform) and a sphere (centre in local space; the radius scales by
// the largest of the Transform's scale axes, as the engine does).

#include <cstddef>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics/collider.h"

namespace engine {

// A collider with a shape ray casts test. Every live one is listed (for Physics), in no order.
class ShapeCollider : public Collider {
public:
    enum class Shape { Box, Sphere };

    ~ShapeCollider() override;
    Shape GetShape() const { return m_shape; }

    static const std::vector<ShapeCollider*>& All();

protected:
    explicit ShapeCollider(Shape shape);
    ShapeCollider(const ShapeCollider& other);

private:
    void Enlist();
    Shape m_shape;
    std::size_t m_index = 0;  // in All()
};

class BoxCollider : public ShapeCollider {
public:
    BoxCollider() : ShapeCollider(Shape::Box) {}
    BoxCollider(const BoxCollider& other) = default;

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center) { m_center = center; }
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 size) { m_size = size; }

private:
    Vector3 m_center{};
    Vector3 m_size{1.0f, 1.0f, 1.0f};
};

class SphereCollider : public ShapeCollider {
public:
    SphereCollider() : ShapeCollider(Shape::Sphere) {}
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
