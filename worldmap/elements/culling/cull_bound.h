#pragma once
// A bounding circle on the ground plane: world x and z of the centre and a radius.

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Game::SceneCull {

struct CullBound {
    engine::Vector2 pos{};  // world x, world z
    float Radius = 0.0f;

    CullBound() = default;
    CullBound(float radius, engine::Vector3 position) : pos{position.x, position.z}, Radius(radius) {}

    engine::Vector3 Pos() const { return {pos.x, 0.0f, pos.y}; }
    void SetPos(engine::Vector3 position) { pos = engine::Vector2{position.x, position.z}; }
};

}  // namespace Game::SceneCull
