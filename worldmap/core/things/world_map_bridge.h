#pragma once
// WorldMapBridge: the scripts' way into the world map. ComeInWorldMap preloads the models of the
// player's wall buildings one after another through the entities' shared loader, shows the main
// city, closes the loading screen and reports "EnterMapSuccess" 0.7 s later; then preloads the
// inner buildings. Afterwards the scripts add, refresh and remove building elements by slot id, and
// a building may bring a fog-of-war stamp. Only one preload chain runs: a second ComeInWorldMap
// ends the first at its next load answer. One instance for the process; main thread only.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/core/coroutine.h"
#include "worldmap/elements/base/camp_enum.h"
#include "worldmap/elements/base/simple_element_data.h"

class ScriptBinder;
namespace lua {
class LuaRef;
}
namespace WorldMapSystem {
class SceneEntityBase;
}

// One building of the player's city as ComeInWorldMap reads it.
struct BuildingLevelInfo {
    std::int32_t buildingId = 0;
    std::int32_t level = 0;
};

class WorldMapBridge {
public:
    using Entity = WorldMapSystem::SceneEntityBase;

    static WorldMapBridge& Init();
    static void BindScript(ScriptBinder& b);

    void InvokeActivityEvent(std::int32_t state);

    // The script form: each value of either table has "buildingId" and "level".
    void ComeInWorldMap(const lua::LuaRef& wallInfos, const lua::LuaRef& innerInfos);
    void ComeInWorldMap(const std::vector<BuildingLevelInfo>& wallInfos,
                        const std::vector<BuildingLevelInfo>& innerInfos);
    void ShowMainCity();
    void ResetCityBuildingResId(std::int32_t id, std::int32_t level, const std::string& resId);
    void CreateFogCityStamp(std::int32_t slotId, std::int32_t FogStampId, std::int32_t x, std::int32_t y);

    bool AddBuildingBase(Entity*& entity, std::int32_t id, std::int32_t buildingId, std::int32_t x,
                         std::int32_t y, std::int32_t level, std::int64_t roleId, std::int32_t skinId,
                         std::int32_t brokenVillageResId, CampEnum camp, std::int32_t resIdx);
    void AddBuildingData(std::int32_t id, std::int32_t buildingId, std::int32_t x, std::int32_t y,
                         std::int32_t level, std::int64_t roleId, std::int32_t skinId,
                         std::int32_t brokenVillageResId, CampEnum camp, std::int32_t resIdx);
    bool RefreshBuildingDataBuildingId(std::int32_t id, std::int32_t buildingId, CampEnum camp,
                                       std::int32_t resIdx, Entity*& entity);
    void RefreshBuildingDataBuildingId(std::int32_t id, std::int32_t buildingId, CampEnum camp,
                                       std::int32_t resIdx);
    void RefreshBuildingDataRoleId(std::int32_t id, std::int64_t roleId, CampEnum camp, std::int32_t resIdx);
    void RefreshBuildingDataLevel(std::int32_t id, std::int32_t level, float delay, CampEnum camp,
                                  std::int32_t resIdx);
    void RefreshBuildingDataSkinId(std::int32_t id, std::int32_t skinId, CampEnum camp, std::int32_t resIdx);
    void RefreshBuildingDataBrokenVillage(std::int32_t id, std::int32_t brokenVillageResId);
    void RemoveBuildingData(std::int32_t id);

    // Internal steps.
    void OnCheckResComplete();
    void OnCheckPreComplete();
    // The model path of the cityBuilding row (id, level); empty (logged) without one.
    std::string GetBuildResUrl(std::int32_t id, std::int32_t level);
    engine::Coroutine CloseSceneLoad();

    // ---- fields, in declaration order
    engine::Event<std::int32_t> ActivityEvent;
    std::set<std::string> resList;
    std::set<std::string> resPreList;
    std::int32_t ActivityState = 0;
    SimpleElementData _data;
    engine::Event<std::int32_t> SlotChangeEvent;

private:
    enum class PreloadSet { Wall, Inner };
    void LoadNext(PreloadSet which);
    // The building id that chooses a main city's model: its config's showBuilding.
    static std::int32_t ModelBuildingId(const Entity& entity);
    static void ApplyModel(Entity& entity, std::int32_t resId);

    std::uint64_t m_chain = 0;  // the preload chain running now; earlier chains stop at their answer
};
