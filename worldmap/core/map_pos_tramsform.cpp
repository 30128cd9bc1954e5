/*
 * Scales a grid position by the module centre's part size, x from the column and z from the row,
 * with y taken over unscaled.
 */
#include "worldmap/core/map_pos_tramsform.h"

#include "assets/worldmap/module_center.h"
#include "foundation/patch/patch_hook.h"

void MapPosTramsform::PosTransform(engine::Vector2Int originalPos, engine::Vector3& TargetPos) const {
    RW_PATCH(MapPosTramsform, PosTransform, originalPos, TargetPos);
    const engine::Vector3 part = ModuleCenter::MapSize3D;
    // Rows run toward negative z, so half a part is added on x but taken off z: grid (0, 0) gives
    // (MapPart.x / 2, part.y, -MapPart.y / 2).
    TargetPos = {part.x * static_cast<float>(originalPos.x) + ModuleCenter::MapPart.x / 2.0f, part.y,
                 part.z * static_cast<float>(originalPos.y) - ModuleCenter::MapPart.y / 2.0f};
}

void MapPosTramsform::InnernalPosTransform(engine::Vector2Int originalPos, engine::Vector2Int GridSize,
                                           engine::Vector3& TargetPos) const {
    RW_PATCH(MapPosTramsform, InnernalPosTransform, originalPos, GridSize, TargetPos);
    PosTransform(originalPos, TargetPos);
}

void MapPosTramsform::SizeTransform(engine::Vector2Int originalPos, engine::Vector3& TargetPos) const {
    RW_PATCH(MapPosTramsform, SizeTransform, originalPos, TargetPos);
    const engine::Vector3 part = ModuleCenter::MapSize3D;
    // No half-part shift here: grid (0, 0) gives (0, part.y, 0).
    TargetPos = {part.x * static_cast<float>(originalPos.x), part.y,
                 part.z * static_cast<float>(originalPos.y)};
}
