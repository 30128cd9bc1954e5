#include "worldmap/elements/scenetree/scene_camera_ex_detector.h"

#include <limits>

#include "platform/core/transform.h"
#include "worldmap/elements/scenetree/bounds_ex.h"
#include "worldmap/elements/scenetree/matrix_ex.h"

namespace WorldMapFrameWork {

namespace {
// The smallest positive float: any movement at all counts.
constexpr float kCameraExMoveEpsilon = std::numeric_limits<float>::denorm_min();
}  // namespace

void SceneCameraExDetector::Start() {
    SceneCameraDetector::Start();
    m_Position = GetTransform()->Position();
}

void SceneCameraExDetector::Update() {
    // The previous position seen from the current one: ahead of a detector moving left lies +x.
    const engine::Vector3 p = GetTransform()->InverseTransformPoint(m_Position);
    m_Position = GetTransform()->Position();
    m_LeftEx = p.x > kCameraExMoveEpsilon ? -horizontalExtDis : 0.0f;
    m_RightEx = -p.x > kCameraExMoveEpsilon ? horizontalExtDis : 0.0f;
    m_UpEx = -p.y > kCameraExMoveEpsilon ? topExtDis : 0.0f;
    m_DownEx = p.y > kCameraExMoveEpsilon ? -bottomExtDis : 0.0f;
}

bool SceneCameraExDetector::IsDetected(const engine::Bounds& bounds) {
    const engine::Camera* camera = m_Camera.Get();
    return camera && BoundsEx::IsBoundsInCameraEx(bounds, *camera, m_LeftEx, m_RightEx, m_DownEx, m_UpEx);
}

int32_t SceneCameraExDetector::CalculateCullCode(engine::Vector4 position, const engine::Matrix4x4& matrix) {
    return MatrixEx::ComputeOutCodeEx(position, matrix, m_LeftEx, m_RightEx, m_DownEx, m_UpEx);
}

}  // namespace WorldMapFrameWork
