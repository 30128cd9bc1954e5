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
    Vector3 reach{};      // capsule: from the centre to b
    float radius = 0.0f;  // sphere and capsule

    static WorldShape Of(const ShapeCollider& collider);
    // What Of answers now, for a shape `before` that Of made of the same collider while its
    // transform's world matrix and rotation and its own shape fields were the same bit for bit as
    // now but for the matrix's translation: the centre (and a capsule's ends) placed again, the rest
    // kept (they do not depend on the translation).
    static WorldShape Moved(const WorldShape& before, const ShapeCollider& collider);
    // The same in place: this shape becomes what Moved(*this, collider) answers.
    void MoveWith(const ShapeCollider& collider);
    Bounds WorldBounds() const;
};

bool Overlap(const WorldShape& s, const WorldShape& t);

}  // namespace engine
