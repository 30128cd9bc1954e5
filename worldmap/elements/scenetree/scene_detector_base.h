#pragma once
// The base of the detectors: a scene component whose position is its object's.

#include "platform/core/mono_behaviour.h"
#include "worldmap/elements/scenetree/i_detector.h"

namespace WorldMapFrameWork {

// Not a scene component: the base of the detectors.
class SceneDetectorBase : public engine::MonoBehaviour, public IDetector {
public:
    engine::Vector3 Position() const override;
};

}  // namespace WorldMapFrameWork
