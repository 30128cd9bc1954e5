/*
 * Maps grid coordinates to world space, with the grid's y running along world z. The two plain
 * transforms scale by mapSize, while the city form leaves all its arithmetic to RhombusTool.
 */
#include "worldmap/elements/base/element_pos_tramsform.h"

#include "foundation/patch/patch_hook.h"
#include "worldmap/elements/base/rhombus_tool.h"

void ElementPosTramsform::PosTransform(engine::Vector2Int originalPos, engine::Vector3& TargetPos) const {
    RW_PATCH(ElementPosTramsform, PosTransform, originalPos, TargetPos);
    // With mapSize (2, 0.5, 3) the cell (4, 5) lands at (8, 0.5, 15).
    TargetPos = {mapSize.x * static_cast<float>(originalPos.x), mapSize.y,
                 mapSize.z * static_cast<float>(originalPos.y)};
}

void ElementPosTramsform::SizeTransform(engine::Vector2Int originalPos, engine::Vector3& TargetPos) const {
    RW_PATCH(ElementPosTramsform, SizeTransform, originalPos, TargetPos);
    // The same scaling gives an extent: a 2 by 3 footprint under mapSize (2, 0, 2) is (4, 0, 6).
    TargetPos = {mapSize.x * static_cast<float>(originalPos.x), mapSize.y,
                 mapSize.z * static_cast<float>(originalPos.y)};
}

void ElementPosTramsform::InnernalPosTransform(engine::Vector2Int originalPos, engine::Vector2Int GridSize,
                                               engine::Vector3& TargetPos) const {
    RW_PATCH(ElementPosTramsform, InnernalPosTransform, originalPos, GridSize, TargetPos);
    TargetPos = RhombusTool::LogicToGrid(originalPos.x, originalPos.y) +
                RhombusTool::GetRelativeBottomPosition(GridSize.x, GridSize.y);
}
