#pragma once
// The box, sphere and capsule colliders as world-space shapes, their world bounds, and the overlap
// test of two shapes (touching counts). Scales follow the ray casts: a box scales per axis, a
// sphere by the largest scale axis, a capsule's height by its own axis and its radius by the larger
// of the other two.

#include "platform/math/bounds.h"
#include "platform/math/vector3.h"

namespace engine {

class ShapeCollider;

struct WorldShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Sphere;
    Vector3 center{};     // box and sphere
    Vector3 axes[3]{};    // box: unit axes
    Vector3 half{};       // box: half sizes along axes
    Vector3 a{}, b{};     // capsule: the segment's ends
    float radius = 0.0f;  // sphere and capsule

    static WorldShape Of(const ShapeCollider& collider);
    Bounds WorldBounds() const;
};

bool Overlap(const WorldShape& s, const WorldShape& t);

}  // namespace engine
