#pragma once
// Box tests against a camera's view volume and against another box, and the box's wire drawing.

#include "platform/math/bounds.h"
#include "platform/math/color.h"

namespace engine {
class Camera;
}

namespace WorldMapFrameWork {

class BoundsEx {
public:
    BoundsEx() = delete;

    // The box is not wholly beyond one side of the view volume (a box outside two sides near a
    // corner of the volume, but wholly beyond neither, counts as in view).
    static bool IsBoundsInCamera(const engine::Bounds& bounds, const engine::Camera& camera);
    // The same against the volume widened as MatrixEx::ComputeOutCodeEx widens it.
    static bool IsBoundsInCameraEx(const engine::Bounds& bounds, const engine::Camera& camera, float leftex,
                                   float rightex, float downex, float upex);
    // Every corner of compareTo lies in bounds (faces inclusive).
    static bool IsBoundsContainsAnotherBounds(const engine::Bounds& bounds, const engine::Bounds& compareTo);
    // The twelve edges as debug lines (recorded, not drawn).
    static void DrawBounds(const engine::Bounds& bounds, engine::Color color);

    // Corner k of a box: x side k >> 2, y side (k >> 1) & 1, z side k & 1 (1 = maximum).
    static engine::Vector3 Corner(const engine::Bounds& bounds, int k);
};

}  // namespace WorldMapFrameWork
