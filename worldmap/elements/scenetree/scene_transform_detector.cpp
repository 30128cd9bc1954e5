/*
 * Both queries rebuild the box from the object's current position before they answer, so a move
 * shows at once without a frame in between. RefreshBounds is virtual, and a subclass that
 * overrides it changes the box for both queries.
 */
#include "worldmap/elements/scenetree/scene_transform_detector.h"

namespace WorldMapFrameWork {

void SceneTransformDetector::RefreshBounds() {
    m_Bounds = engine::Bounds::FromCenterSize(Position(), detectorSize);
}

bool SceneTransformDetector::IsDetected(const engine::Bounds& bounds) {
    RefreshBounds();
    return m_Bounds.Intersects(bounds);
}

int32_t SceneTransformDetector::GetDetectedCode(float x, float y, float z, bool ignoreY) {
    RefreshBounds();
    const engine::Vector3 lo = m_Bounds.Min();
    const engine::Vector3 hi = m_Bounds.Max();
    // Whether the range reaches the lower and the upper half of each axis.
    const bool lowX = lo.x <= x, highX = x <= hi.x;
    const bool lowY = lo.y <= y, highY = y <= hi.y;
    const bool lowZ = lo.z <= z, highZ = z <= hi.z;
    int32_t code = 0;
    if (ignoreY) {
        if (lowX && lowZ) code |= 1;
        if (lowX && highZ) code |= 2;
        if (highX && lowZ) code |= 4;
        if (highX && highZ) code |= 8;
        return code;
    }
    // Bit 2 of the child number picks the x side, bit 1 the y side and bit 0 the z side: child 6
    // (binary 110) needs highX, highY and lowZ, and sets 64.
    for (int child = 0; child < 8; ++child) {
        const bool reachX = (child & 4) ? highX : lowX;
        const bool reachY = (child & 2) ? highY : lowY;
        const bool reachZ = (child & 1) ? highZ : lowZ;
        if (reachX && reachY && reachZ) code |= 1 << child;
    }
    return code;
}

}  // namespace WorldMapFrameWork
