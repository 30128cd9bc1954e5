#pragma once
// Debug drawings of a camera's view volume, plain and widened, as debug lines (recorded, not
// drawn). Corners are given in normalised device coordinates: pj1 (-1, -1, -1), pj2 (1, -1, -1),
// pj3 (1, -1, 1), pj4 (-1, -1, 1) on the bottom face, pj5 ... pj8 the same on the top face.

#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace engine {
class Camera;
}

namespace WorldMapFrameWork {

class GizmosEx {
public:
    GizmosEx() = delete;

    static void DrawViewFrustum(const engine::Camera& camera, engine::Color color);
    // x limits leftex - 1 and rightex + 1, y limits downex - 1 and upex + 1.
    static void DrawViewFrustumEx(const engine::Camera& camera, float leftex, float rightex, float downex,
                                  float upex, engine::Color color);
    // The twelve edges of the volume whose corners are these device coordinates.
    static void DrawProjection(const engine::Camera& camera, engine::Vector3 pj1, engine::Vector3 pj2,
                               engine::Vector3 pj3, engine::Vector3 pj4, engine::Vector3 pj5,
                               engine::Vector3 pj6, engine::Vector3 pj7, engine::Vector3 pj8,
                               engine::Color color);
};

}  // namespace WorldMapFrameWork
