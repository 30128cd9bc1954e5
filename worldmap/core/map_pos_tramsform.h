#pragma once
// The map core's grid-to-world transform of terrain parts: grid position g (rows at g.y <= 0) to
// the centre of its part, by the module centre's part size.

#include "platform/math/vector3.h"
#include "worldmap/core/db/i_map_pos_tramsform.h"

class MapPosTramsform : public IMapPosTramsform {
public:
    void PosTransform(engine::Vector2Int originalPos, engine::Vector3& TargetPos) const override;
    // As PosTransform; the footprint is not consulted.
    void InnernalPosTransform(engine::Vector2Int originalPos, engine::Vector2Int GridSize,
                              engine::Vector3& TargetPos) const override;
    void SizeTransform(engine::Vector2Int originalPos, engine::Vector3& TargetPos) const override;

    engine::Vector3 mapSize{40.0f, 0.0f, 60.0f};  // kept; the operations read the module centre
};
