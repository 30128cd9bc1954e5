#pragma once
// The collider shapes ray casts see: a box (centre and size in the object's local space, so it
// turns and scales with its Transform), a sphere (centre in local space; the radius scales by
// the largest of the Transform's scale axes, as the engine does) and a capsule (centre in local
// space, its height along one local axis; the height scales with that axis, the radius with the
// larger of the other two).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics/collider.h"

namespace engine {

// A collider with a shape ray casts test. Every live one is listed (for Physics), in no order.
// Not a scene component: the base of the primitive shapes.
class ShapeCollider : public Collider {
public:
    enum class Shape { Box, Sphere, Capsule };

    ~ShapeCollider() override;
    Shape GetShape() const { return m_shape; }

    static const std::vector<ShapeCollider*>& All();

    // Moves with every change of the shape's own fields (centre, size, radius, height, direction),
    // so a world shape kept for this collider knows them unchanged by this count alone.
    std::uint64_t ShapeChanges() const { return m_shapeChanges; }

protected:
    explicit ShapeCollider(Shape shape);
    ShapeCollider(const ShapeCollider& other);
    void NoteShapeChange() { ++m_shapeChanges; }

private:
    void Enlist();
    Shape m_shape;
    std::size_t m_index = 0;  // in All()
    std::uint64_t m_shapeChanges = 0;
};

class BoxCollider : public ShapeCollider {
public:
    BoxCollider() : ShapeCollider(Shape::Box) {}
    BoxCollider(const BoxCollider& other) = default;

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center) {
        m_center = center;
        NoteShapeChange();
    }
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 size) {
        m_size = size;
        NoteShapeChange();
    }

private:
    Vector3 m_center{};
    Vector3 m_size{1.0f, 1.0f, 1.0f};
};

class SphereCollider : public ShapeCollider {
public:
    SphereCollider() : ShapeCollider(Shape::Sphere) {}
    SphereCollider(const SphereCollider& other) = default;

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center) {
        m_center = center;
        NoteShapeChange();
    }
    float Radius() const { return m_radius; }
    void SetRadius(float radius) {
        m_radius = radius;
        NoteShapeChange();
    }

private:
    Vector3 m_center{};
    float m_radius = 0.5f;
};

class CapsuleCollider : public ShapeCollider {
public:
    CapsuleCollider() : ShapeCollider(Shape::Capsule) {}
    CapsuleCollider(const CapsuleCollider& other) = default;

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center) {
        m_center = center;
        NoteShapeChange();
    }
    float Radius() const { return m_radius; }
    void SetRadius(float radius) {
        m_radius = radius;
        NoteShapeChange();
    }
    // End to end, the caps included; a height under twice the radius makes a sphere.
    float Height() const { return m_height; }
    void SetHeight(float height) {
        m_height = height;
        NoteShapeChange();
    }
    // The local axis of the height: 0 x, 1 y, 2 z.
    int Direction() const { return m_direction; }
    void SetDirection(int direction) {
        m_direction = direction;
        NoteShapeChange();
    }

private:
    Vector3 m_center{};
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace engine
