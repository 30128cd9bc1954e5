#pragma once
// The grid-to-world transform of the world map's entities: grid positions and sizes (in grid
// cells, rows along negative y) to world positions and sizes.

#include "platform/math/vector2_int.h"
#include "platform/math/vector3.h"

class IMapPosTramsform {
public:
    virtual ~IMapPosTramsform() = default;
    virtual void PosTransform(engine::Vector2Int originalPos, engine::Vector3& TargetPos) const = 0;
    virtual void SizeTransform(engine::Vector2Int originalPos, engine::Vector3& TargetPos) const = 0;
    virtual void InnernalPosTransform(engine::Vector2Int originalPos, engine::Vector2Int GridSize,
                                      engine::Vector3& TargetPos) const = 0;
};
