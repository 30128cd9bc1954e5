#pragma once
// What the trees ask while they walk: is a box in range, and the bit code of one query point
// (out codes of the view volume for camera detectors, the children a split point's range reaches
// for box detectors).

#include <cstdint>

#include "platform/math/bounds.h"
#include "platform/math/vector3.h"

namespace WorldMapFrameWork {

class IDetector {
public:
    virtual ~IDetector() = default;
    // True: the trees walk by the corner out codes of their nodes; false: by region codes.
    virtual bool UseCameraCulling() const = 0;
    virtual bool IsDetected(const engine::Bounds& bounds) = 0;
    virtual int32_t GetDetectedCode(float x, float y, float z, bool ignoreY) = 0;
    virtual engine::Vector3 Position() const = 0;
};

}  // namespace WorldMapFrameWork
