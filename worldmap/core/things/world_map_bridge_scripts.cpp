// What the scripts reach of the two building bridges. The operations with an out element answer
// whether one was made and the element (nil when none): ok, entity.

#include <tuple>

#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/script_results.h"
#include "worldmap/core/things/world_map_boss_bridge.h"
#include "worldmap/core/things/world_map_bridge.h"

namespace {

// Turns the out parameter of AddBuildingBase into a second return value. On a taken slot the
// script gets false together with the element already there, so it must test ok, not the element,
// to know whether one was made. The element is not streamed by this route.
std::tuple<bool, WorldMapBridge::Entity*> AddCityBuilding(WorldMapBridge& self, std::int32_t id,
                                                          std::int32_t buildingId, std::int32_t x,
                                                          std::int32_t y, std::int32_t level,
                                                          std::int64_t roleId, std::int32_t skinId,
                                                          std::int32_t broken, CampEnum camp,
                                                          std::int32_t resIdx) {
    // Starts as null so that a call which sets nothing gives the script nil.
    WorldMapBridge::Entity* entity = nullptr;
    const bool made =
        self.AddBuildingBase(entity, id, buildingId, x, y, level, roleId, skinId, broken, camp, resIdx);
    return {made, entity};
}

// The boss form of the wrapper above, with a single resId in place of skin, broken village, camp
// and resIdx. The id must already include the boss offset: slot 5 is passed as 10000005.
std::tuple<bool, WorldMapBossBridge::Entity*> AddBossBuilding(WorldMapBossBridge& self, std::int32_t id,
                                                              std::int32_t buildingId, std::int32_t x,
                                                              std::int32_t y, std::int32_t level,
                                                              std::int64_t roleId, std::int32_t resId) {
    WorldMapBossBridge::Entity* entity = nullptr;
    const bool made = self.AddBuildingBase(entity, id, buildingId, x, y, level, roleId, resId);
    return {made, entity};
}

}  // namespace

// Member pointers serve where a name has one form. Overloaded names go through a lambda that picks
// the form, since the bare pointer would be ambiguous.
void WorldMapBridge::BindScript(ScriptBinder& b) {
    using B = WorldMapBridge;
    // Init hands out the address of the one instance, so scripts work on the same object as the
    // C++ code and not on a copy.
    b.Class<B>()
        .Static("Init", [] { return &B::Init(); })
        .Event("ActivityEvent", &B::ActivityEvent)
        .Event("SlotChangeEvent", &B::SlotChangeEvent)
        .Field("ActivityState", &B::ActivityState)
        .Method("InvokeActivityEvent", &B::InvokeActivityEvent)
        .Method("ComeInWorldMap",
                [](B& self, lua::LuaRef wall, lua::LuaRef inner) { self.ComeInWorldMap(wall, inner); })
        .Method("ShowMainCity", &B::ShowMainCity)
        .Method("ResetCityBuildingResId", &B::ResetCityBuildingResId)
        .Method("CreateFogCityStamp", &B::CreateFogCityStamp)
        .Method("AddBuildingData", &B::AddBuildingData)
        .Method("RefreshBuildingDataBuildingId",
                [](B& self, std::int32_t id, std::int32_t buildingId, CampEnum camp, std::int32_t resIdx) {
                    // Four arguments choose the form without an out element, which also streams
                    // the remade element, so the script has nothing left to do.
                    self.RefreshBuildingDataBuildingId(id, buildingId, camp, resIdx);
                })
        .Method("RefreshBuildingDataRoleId", &B::RefreshBuildingDataRoleId)
        .Method("RefreshBuildingDataLevel", &B::RefreshBuildingDataLevel)
        .Method("RefreshBuildingDataSkinId", &B::RefreshBuildingDataSkinId)
        .Method("RefreshBuildingDataBrokenVillage", &B::RefreshBuildingDataBrokenVillage)
        .Method("RemoveBuildingData", &B::RemoveBuildingData);
    // Bound apart from the chain because its two results need the tuple wrapper; scripts still see
    // it as an ordinary method of the class.
    WorldMapScripts::BindMultiResult<&AddCityBuilding, B>(b, "AddBuildingBase");
}

// Follows the same pattern as the binding above, on the boss class with its own SlotChangeEvent: a
// listener on one bridge's event is not registered on the other's.
void WorldMapBossBridge::BindScript(ScriptBinder& b) {
    using B = WorldMapBossBridge;
    b.Class<B>()
        .Static("Init", [] { return &B::Init(); })
        .StaticField("_bossStartId", &B::_bossStartId)
        .Event("SlotChangeEvent", &B::SlotChangeEvent)
        .Method("AddBuildingData", &B::AddBuildingData)
        .Method("RefreshBuildingDataBuildingId",
                [](B& self, std::int32_t id, std::int32_t buildingId) {
                    // Two arguments choose the short form; camp and resIdx belong to the form with
                    // an out element.
                    self.RefreshBuildingDataBuildingId(id, buildingId);
                })
        .Method("RefreshBuildingDataRoleId", &B::RefreshBuildingDataRoleId)
        .Method("RefreshBuildingDataLevel", &B::RefreshBuildingDataLevel)
        .Method("RefreshBuildingDataSkinId", &B::RefreshBuildingDataSkinId)
        .Method("RefreshBuildingDataBrokenVillage", &B::RefreshBuildingDataBrokenVillage)
        .Method("RemoveBuildingData", &B::RemoveBuildingData);
    // The script name matches the city bridge's, but the arguments follow AddBossBuilding.
    WorldMapScripts::BindMultiResult<&AddBossBuilding, B>(b, "AddBuildingBase");
}
