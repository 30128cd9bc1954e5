/*
 * Measures a collider by making its world shape anew on each call, caching nothing.
 */
#include "platform/physics/collider_bounds.h"

#include "platform/physics/collider_shapes.h"
#include "platform/physics/primitive_colliders.h"

namespace engine {

Bounds ColliderBounds(const ShapeCollider& collider) {
    return WorldShape::Of(collider).WorldBounds();
}

}  // namespace engine
