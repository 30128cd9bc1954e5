/*
 * Takes the corners of a view volume back from device coordinates to world space and records lines
 * between them. The plain drawing is the widened one with four zero offsets, and both end in
 * DrawProjection.
 */
#include "worldmap/elements/scenetree/gizmos_ex.h"

#include "platform/math/matrix4x4.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"

namespace WorldMapFrameWork {

void GizmosEx::DrawViewFrustum(const engine::Camera& camera, engine::Color color) {
    DrawViewFrustumEx(camera, 0.0f, 0.0f, 0.0f, 0.0f, color);
}

void GizmosEx::DrawViewFrustumEx(const engine::Camera& camera, float leftex, float rightex, float downex,
                                 float upex, engine::Color color) {
    // The offsets are signed: leftex = -0.5 moves the left limit out to -1.5, while a positive
    // leftex would narrow the volume.
    const float l = leftex - 1.0f;
    const float r = rightex + 1.0f;
    const float b = downex - 1.0f;
    const float t = upex + 1.0f;
    DrawProjection(camera, {l, b, -1}, {r, b, -1}, {r, b, 1}, {l, b, 1}, {l, t, -1}, {r, t, -1}, {r, t, 1},
                   {l, t, 1}, color);
}

void GizmosEx::DrawProjection(const engine::Camera& camera, engine::Vector3 pj1, engine::Vector3 pj2,
                              engine::Vector3 pj3, engine::Vector3 pj4, engine::Vector3 pj5,
                              engine::Vector3 pj6, engine::Vector3 pj7, engine::Vector3 pj8,
                              engine::Color color) {
    // The camera applies its view matrix first and its projection second, so the projection has to
    // be undone first.
    const engine::Matrix4x4 toView = camera.ProjectionMatrix().Inverse();
    const engine::Matrix4x4 toWorld = camera.WorldToCameraMatrix().Inverse();
    // The order matters below: indices 0 to 3 run round one face, and i + 4 is the partner of i on
    // the other. The % 4 closes each loop, joining p[7] to p[4].
    engine::Vector3 p[8] = {pj1, pj2, pj3, pj4, pj5, pj6, pj7, pj8};
    for (engine::Vector3& v : p)
        v = toWorld.MultiplyPoint(toView.MultiplyPoint(v));
    // The bottom face, the top face, then the four edges between them.
    for (int face : {0, 4})
        for (int i = 0; i < 4; ++i)
            engine::DebugDraw::DrawLine(p[face + i], p[face + (i + 1) % 4], color);
    for (int i = 0; i < 4; ++i)
        engine::DebugDraw::DrawLine(p[i], p[i + 4], color);
}

}  // namespace WorldMapFrameWork
