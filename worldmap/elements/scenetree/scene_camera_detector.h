#pragma once
// A detector that follows the view volume of the camera on its own object (taken when it
// starts). Without a camera it detects nothing and every point's code is 0.

#include <cstdint>

#include "platform/core/ref.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector4.h"
#include "platform/render/camera.h"
#include "worldmap/elements/scenetree/scene_detector_base.h"

namespace WorldMapFrameWork {

class SceneCameraDetector : public SceneDetectorBase {
public:
    void Start() override;

    bool UseCameraCulling() const override { return true; }
    bool IsDetected(const engine::Bounds& bounds) override;
    // The out code of (x, y, z, 1) through the camera's culling matrix; ignoreY plays no part.
    int32_t GetDetectedCode(float x, float y, float z, bool ignoreY) override;
    virtual int32_t CalculateCullCode(engine::Vector4 position, const engine::Matrix4x4& matrix);

    engine::Camera* DetectorCamera() const { return m_Camera.Get(); }

protected:
    engine::Ref<engine::Camera> m_Camera;
};

}  // namespace WorldMapFrameWork
