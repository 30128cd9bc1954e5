#pragma once
// An object a cull group holds: its bounds and its slot in the group.

#include "worldmap/elements/culling/cull_bound.h"

namespace Game::SceneCull {

class CullGroupControllerBase;

class ISceneObject {
public:
    virtual ~ISceneObject() = default;
    virtual void UpdatePos() = 0;
    virtual CullBound Bounds() const = 0;
    virtual void Destroy() = 0;
    // The slot in its controller, -1 when in none.
    virtual int CullIndex() const = 0;
    virtual void SetCullIndex(int index) = 0;
    // The group holding the object (none when in none), set by the group: an object freed while
    // held leaves it. Objects that never go before their group may ignore it.
    virtual void SetCullGroup(CullGroupControllerBase* /*group*/) {}
};

}  // namespace Game::SceneCull
