#pragma once
// What the trees and the loader know of a scene object: its box, and showing and hiding it.

#include "platform/math/bounds.h"

namespace engine {
class Transform;
}

namespace WorldMapFrameWork {

class ISceneObject {
public:
    virtual ~ISceneObject() = default;
    virtual engine::Bounds Bounds() const = 0;
    // True asks the loader's queue to wait until the end of the frame before its next step.
    virtual bool OnShow(engine::Transform* parent) = 0;
    virtual void OnHide() = 0;
};

}  // namespace WorldMapFrameWork
