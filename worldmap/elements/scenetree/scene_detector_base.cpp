/*
 * Reads the position from the object's transform on each call, caching nothing.
 */
#include "worldmap/elements/scenetree/scene_detector_base.h"

#include "platform/core/transform.h"

namespace WorldMapFrameWork {

engine::Vector3 SceneDetectorBase::Position() const {
    return GetTransform()->Position();
}

}  // namespace WorldMapFrameWork
