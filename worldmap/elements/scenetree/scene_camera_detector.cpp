/*
 * Answers box and point queries from the camera found in Start, reading its culling matrix on each
 * point query so that the codes follow its movement.
 */
#include "worldmap/elements/scenetree/scene_camera_detector.h"

#include "worldmap/elements/scenetree/bounds_ex.h"
#include "worldmap/elements/scenetree/matrix_ex.h"

namespace WorldMapFrameWork {

void SceneCameraDetector::Start() {
    m_Camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
}

bool SceneCameraDetector::IsDetected(const engine::Bounds& bounds) {
    const engine::Camera* camera = m_Camera.Get();
    return camera && BoundsEx::IsBoundsInCamera(bounds, *camera);
}

int32_t SceneCameraDetector::GetDetectedCode(float x, float y, float z, bool /*ignoreY*/) {
    const engine::Camera* camera = m_Camera.Get();
    if (!camera) return 0;
    return CalculateCullCode(engine::Vector4{x, y, z, 1.0f}, camera->CullingMatrix());
}

// GetDetectedCode comes through this virtual step, so a derived detector can change the limits and
// keep the null check and matrix lookup.
int32_t SceneCameraDetector::CalculateCullCode(engine::Vector4 position, const engine::Matrix4x4& matrix) {
    return MatrixEx::ComputeOutCode(position, matrix);
}

}  // namespace WorldMapFrameWork
