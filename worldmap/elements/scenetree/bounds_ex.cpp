/*
 * Rejects a box only when one out code bit is shared by its eight corners, so a box that crosses a
 * side stays in view. The plain and widened camera tests differ just in the call that codes a
 * corner. Corner feeds these tests, the containment test and the drawing.
 */
#include "worldmap/elements/scenetree/bounds_ex.h"

#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "worldmap/elements/scenetree/matrix_ex.h"

namespace WorldMapFrameWork {

// For k = 5, binary 101, the result is (hi.x, lo.y, hi.z). CameraCornerLattice unpacks the same
// bits, so the two must change together.
engine::Vector3 BoundsEx::Corner(const engine::Bounds& bounds, int k) {
    const engine::Vector3 lo = bounds.Min();
    const engine::Vector3 hi = bounds.Max();
    return engine::Vector3{(k & 4) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 1) ? hi.z : lo.z};
}

bool BoundsEx::IsBoundsInCamera(const engine::Bounds& bounds, const engine::Camera& camera) {
    const engine::Matrix4x4 m = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    // All bits start set, so the first AND keeps the first code whole. Codes 1 and 3 leave 1,
    // while 1 and 2 leave 0.
    int32_t all = ~0;
    for (int k = 0; k < 8; ++k) {
        const engine::Vector3 p = Corner(bounds, k);
        all &= MatrixEx::ComputeOutCode(engine::Vector4{p.x, p.y, p.z, 1.0f}, m);
    }
    return all == 0;
}

bool BoundsEx::IsBoundsInCameraEx(const engine::Bounds& bounds, const engine::Camera& camera, float leftex,
                                  float rightex, float downex, float upex) {
    const engine::Matrix4x4 m = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    int32_t all = ~0;
    for (int k = 0; k < 8; ++k) {
        const engine::Vector3 p = Corner(bounds, k);
        all &= MatrixEx::ComputeOutCodeEx(engine::Vector4{p.x, p.y, p.z, 1.0f}, m, leftex, rightex, downex,
                                          upex);
    }
    return all == 0;
}

bool BoundsEx::IsBoundsContainsAnotherBounds(const engine::Bounds& bounds, const engine::Bounds& compareTo) {
    for (int k = 0; k < 8; ++k)
        if (!bounds.Contains(Corner(compareTo, k))) return false;
    return true;
}

// An edge starts at the corner whose axis bit is clear, so it is drawn once: corner 0 starts three
// edges, corner 7 none.
void BoundsEx::DrawBounds(const engine::Bounds& bounds, engine::Color color) {
    // Each edge joins two corners that differ on one axis.
    for (int k = 0; k < 8; ++k)
        for (int axis : {4, 2, 1})
            if (!(k & axis)) engine::DebugDraw::DrawLine(Corner(bounds, k), Corner(bounds, k | axis), color);
}

}  // namespace WorldMapFrameWork
