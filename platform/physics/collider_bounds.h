#pragma once
// A collider's world bounds (the engine's Collider.bounds): the world-space box around its shape as
// it stands now, turned and scaled by its Transform.

#include "platform/math/bounds.h"

namespace engine {

class ShapeCollider;

Bounds ColliderBounds(const ShapeCollider& collider);

}  // namespace engine
