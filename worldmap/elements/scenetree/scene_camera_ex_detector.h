#pragma once
// A camera detector whose view volume reaches further on the sides it moves towards: each frame
// the step since the last frame, seen from the camera, widens the left or right side by
// horizontalExtDis and the top or bottom side by topExtDis or bottomExtDis (any movement at all
// counts); a frame without movement gives the plain volume.

#include "worldmap/elements/scenetree/scene_camera_detector.h"

namespace WorldMapFrameWork {

class SceneCameraExDetector : public SceneCameraDetector {
public:
    // Set by the scene that places the detector.
    float horizontalExtDis = 0.0f;
    float topExtDis = 0.0f;
    float bottomExtDis = 0.0f;

    void Start() override;
    void Update() override;

    bool IsDetected(const engine::Bounds& bounds) override;
    int32_t CalculateCullCode(engine::Vector4 position, const engine::Matrix4x4& matrix) override;

    float LeftEx() const { return m_LeftEx; }
    float RightEx() const { return m_RightEx; }
    float UpEx() const { return m_UpEx; }
    float DownEx() const { return m_DownEx; }

private:
    engine::Vector3 m_Position{};  // world position at the previous frame
    float m_LeftEx = 0.0f;
    float m_RightEx = 0.0f;
    float m_UpEx = 0.0f;
    float m_DownEx = 0.0f;
};

}  // namespace WorldMapFrameWork
