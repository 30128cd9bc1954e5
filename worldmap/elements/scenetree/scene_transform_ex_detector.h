#pragma once
// A box detector that grows towards the side it moves on: each frame, a step along x grows the
// box by leftExtDis or rightExtDis on that side, a step along z by bottomExtDis (back) or
// topExtDis (forward), the opposite side staying put (any movement at all counts). A frame
// without movement gives the plain box; y never changes.

#include "worldmap/elements/scenetree/scene_transform_detector.h"

namespace WorldMapFrameWork {

class SceneTransformExDetector : public SceneTransformDetector {
public:
    // Set by the scene that places the detector.
    float leftExtDis = 0.0f;
    float rightExtDis = 0.0f;
    float topExtDis = 0.0f;
    float bottomExtDis = 0.0f;

    void Start() override;
    void Update() override;
    void RefreshBounds() override;

private:
    engine::Vector3 m_Position{};  // position at the previous frame
    engine::Vector3 m_PosOffset{};
    engine::Vector3 m_SizeEx{};
};

}  // namespace WorldMapFrameWork
