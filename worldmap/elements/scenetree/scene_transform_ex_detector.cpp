/*
 * Update turns the step since the last frame into a centre offset and an extra size; RefreshBounds
 * adds both to the plain box.
 */
#include "worldmap/elements/scenetree/scene_transform_ex_detector.h"

#include <cmath>
#include <limits>

namespace WorldMapFrameWork {

namespace {
// The smallest positive float: any movement at all counts.
constexpr float kTransformExMoveEpsilon = std::numeric_limits<float>::denorm_min();
}  // namespace

// The first Update then measures its step from here, not from the zero vector.
void SceneTransformExDetector::Start() {
    m_Position = Position();
}

void SceneTransformExDetector::Update() {
    const engine::Vector3 now = Position();
    const engine::Vector3 d = now - m_Position;
    m_Position = now;
    const float e =
        d.x < -kTransformExMoveEpsilon ? -leftExtDis : (d.x > kTransformExMoveEpsilon ? rightExtDis : 0.0f);
    const float f =
        d.z < -kTransformExMoveEpsilon ? -bottomExtDis : (d.z > kTransformExMoveEpsilon ? topExtDis : 0.0f);
    // Moving the centre by half the growth keeps the opposite face in place: size 10 growing right
    // by 4 gives centre +2 and size 14, so -5..9.
    m_PosOffset = engine::Vector3{e / 2.0f, 0.0f, f / 2.0f};
    m_SizeEx = engine::Vector3{std::abs(e), 0.0f, std::abs(f)};
}

void SceneTransformExDetector::RefreshBounds() {
    m_Bounds = engine::Bounds::FromCenterSize(Position() + m_PosOffset, detectorSize + m_SizeEx);
}

}  // namespace WorldMapFrameWork
