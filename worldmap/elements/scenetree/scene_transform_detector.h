#pragma once
// A detector whose range is a box of detectorSize centred on its object's position. Its code for
// a split point has a bit for each child of the split that the range reaches (both faces
// inclusive): with ignoreY the four (x, z) children, bit 0 (-x, -z), 1 (-x, +z), 2 (+x, -z),
// 3 (+x, +z); else the eight (x, y, z) children, z changing fastest, then y, then x.

#include <cstdint>

#include "worldmap/elements/scenetree/scene_detector_base.h"

namespace WorldMapFrameWork {

class SceneTransformDetector : public SceneDetectorBase {
public:
    // Set by the scene that places the detector.
    engine::Vector3 detectorSize{};

    bool UseCameraCulling() const override { return false; }
    bool IsDetected(const engine::Bounds& bounds) override;
    int32_t GetDetectedCode(float x, float y, float z, bool ignoreY) override;
    virtual void RefreshBounds();

    // The range as last refreshed.
    const engine::Bounds& DetectorBounds() const { return m_Bounds; }

protected:
    engine::Bounds m_Bounds{};
};

}  // namespace WorldMapFrameWork
