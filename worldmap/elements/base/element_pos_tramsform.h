#pragma once
// The grid-to-world transform the element factory hands to every element: one grid cell is
// mapSize.x by mapSize.z in the world, the ground at mapSize.y.

#include "platform/math/vector3.h"
#include "worldmap/core/db/i_map_pos_tramsform.h"

class ElementPosTramsform : public IMapPosTramsform {
public:
    void PosTransform(engine::Vector2Int originalPos, engine::Vector3& TargetPos) const override;
    void SizeTransform(engine::Vector2Int originalPos, engine::Vector3& TargetPos) const override;
    // The cell's place on the city's rhombus grid plus the footprint's bottom corner offset.
    void InnernalPosTransform(engine::Vector2Int originalPos, engine::Vector2Int GridSize,
                              engine::Vector3& TargetPos) const override;

    engine::Vector3 mapSize{1.0f, 0.0f, 1.0f};
};
