/*
 * Each method passes its RW_PATCH hook first, then tests Index against its initial -1 and hands it
 * to the bridge's integer overload of SendMessage, so a part with no index yet stays silent.
 */
#include "worldmap/core/map_net_data.h"

#include "foundation/patch/patch_hook.h"
#include "worldmap/core/map_lua_net_bridge.h"

void MapNetData::EnterMapBlock() {
    RW_PATCH(MapNetData, EnterMapBlock);
    if (Index != -1) MapLuaNetBridge::SendMessage(MapLuaNetBridge::MSG_ID::EnterMapBlock, Index);
}

void MapNetData::SendMessage(bool isForce) {
    RW_PATCH(MapNetData, SendMessage, isForce);
    if (Index == -1) return;
    MapLuaNetBridge::SendMessage(
        isForce ? MapLuaNetBridge::MSG_ID::GetMapGridForceInfo : MapLuaNetBridge::MSG_ID::GetMapGridInfo,
        Index);
}

void MapNetData::LeaveMapBlock() {
    RW_PATCH(MapNetData, LeaveMapBlock);
    if (Index != -1) MapLuaNetBridge::SendMessage(MapLuaNetBridge::MSG_ID::LeaveMapBlock, Index);
}
