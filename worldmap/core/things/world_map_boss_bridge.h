#pragma once
// WorldMapBossBridge: the scripts place world bosses on the map and keep them up to date with the
// building operations of the world-map bridge, on registry ids of slot id + 10000000 so that a
// boss never meets an ordinary building's id. A boss remade by a building-id refresh keeps its
// own model. One instance for the process; main thread only.

#include <cstdint>

#include "platform/base/event.h"
#include "worldmap/elements/base/simple_element_data.h"

class ScriptBinder;
namespace WorldMapSystem {
class SceneEntityBase;
}

class WorldMapBossBridge {
public:
    using Entity = WorldMapSystem::SceneEntityBase;

    static WorldMapBossBridge& Init();
    static void BindScript(ScriptBinder& b);

    static inline std::int32_t _bossStartId = 10000000;

    // id is a registry id here.
    bool AddBuildingBase(Entity*& entity, std::int32_t id, std::int32_t buildingId, std::int32_t x,
                         std::int32_t y, std::int32_t level, std::int64_t roleId, std::int32_t resId);
    void AddBuildingData(std::int32_t id, std::int32_t buildingId, std::int32_t x, std::int32_t y,
                         std::int32_t level, std::int64_t roleId, std::int32_t resId);
    // id is a registry id here.
    bool RefreshBuildingDataBuildingId(std::int32_t id, std::int32_t buildingId, std::int32_t camp,
                                       std::int32_t resIdx, Entity*& entity);
    void RefreshBuildingDataBuildingId(std::int32_t id, std::int32_t buildingId);
    void RefreshBuildingDataRoleId(std::int32_t id, std::int64_t roleId, std::int32_t camp);
    void RefreshBuildingDataLevel(std::int32_t id, std::int32_t level, float delay, std::int32_t camp,
                                  std::int32_t resIdx);
    void RefreshBuildingDataSkinId(std::int32_t id, std::int32_t skinId, std::int32_t camp,
                                   std::int32_t resIdx);
    void RefreshBuildingDataBrokenVillage(std::int32_t id, std::int32_t brokenVillageResId);
    void RemoveBuildingData(std::int32_t id);

    SimpleElementData _data;
    engine::Event<std::int32_t> SlotChangeEvent;
};
