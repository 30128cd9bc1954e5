/*
 * Adds, refreshes and removes bosses in the scene registry shared with other elements, under the
 * caller's id plus _bossStartId. New bosses are built from a single scratch record, _data, which
 * is refilled before each creation, then handed to BridgeElementStore and streamed as block
 * elements. Refreshes find the boss by its key, write to its data and change the model only where
 * their conditions allow. SlotChangeEvent reports the offset key, and only after the change has
 * been made.
 */
#include "worldmap/core/things/world_map_boss_bridge.h"

#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/no_destructor.h"
#include "util/p.h"
#include "worldmap/core/delay_callback_mgr.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/things/bridge_element_store.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/e_element_cull_type.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/monster.h"
#include "worldmap/elements/scene_things_data.h"

namespace {

constexpr auto kBossBlock = static_cast<std::int32_t>(eElementCullType::Block);

// On failure the entity may already be set while data is still null, so callers must use neither
// unless this returns true. The two log lines tell a missing boss from one without usable data.
bool BossFind(std::int32_t rid, WorldMapSystem::SceneEntityBase*& entity, NetElementDataBase*& data) {
    entity = SceneElementRegistry::Get(rid);
    if (!entity) {
        P::LogFormat("当前建筑不存在，无法刷新数据：slotId = {0}", rid);
        return false;
    }
    data = dynamic_cast<NetElementDataBase*>(entity->Data());
    if (!data) {
        P::LogFormat("当前建筑数据为空，无法刷新数据：slotId = {0}", rid);
        return false;
    }
    return true;
}

// A boss on show has its model swapped at once; a hidden one only has its model id refreshed.
void BossApplyModel(WorldMapSystem::SceneEntityBase& entity, std::int32_t resId) {
    if (entity.IsShow())
        entity.ReplaceModel(resId);
    else
        entity.RefreshModelResId(resId);
}

}  // namespace

// Every call returns the same object, so all callers share the scratch record and the event's
// listeners.
WorldMapBossBridge& WorldMapBossBridge::Init() {
    static NoDestructor<WorldMapBossBridge> init;  // lives for the process, never torn down at exit
    return init.get();
}

// Expects the offset key, not the caller's id. Returns true only for a newly made element; if the
// key is taken it returns false but still hands out the element that is there.
bool WorldMapBossBridge::AddBuildingBase(Entity*& entity, std::int32_t id, std::int32_t buildingId,
                                         std::int32_t x, std::int32_t y, std::int32_t level,
                                         std::int64_t roleId, std::int32_t resId) {
    RW_PATCH(WorldMapBossBridge, AddBuildingBase, entity, id, buildingId, x, y, level, roleId, resId);
    if (Entity* had = SceneElementRegistry::Get(id)) {
        entity = had;
        P::LogFormat("当前建筑已存在，无需重复添加：slotId = {0} ---> buildingId = {1}", id, buildingId);
        return false;
    }
    // The record must be filled before the creation call on the next line, which builds from it.
    // Otherwise the new boss would carry the values of the one made before.
    _data.InitBossData(roleId, level, resId, x, y);
    entity = BridgeElementStore::Instance().Keep(SceneThingsData::CreateEntityElement(id, buildingId, _data));
    return entity != nullptr;
}

void WorldMapBossBridge::AddBuildingData(std::int32_t id, std::int32_t buildingId, std::int32_t x,
                                         std::int32_t y, std::int32_t level, std::int64_t roleId,
                                         std::int32_t resId) {
    RW_PATCH(WorldMapBossBridge, AddBuildingData, id, buildingId, x, y, level, roleId, resId);
    // With the offset of 10000000, boss 5 is registered as 10000005.
    const std::int32_t rid = id + _bossStartId;
    Entity* entity = nullptr;
    if (!AddBuildingBase(entity, rid, buildingId, x, y, level, roleId, resId)) return;
    BridgeElementStore::Instance().StreamKept(entity, kBossBlock);
    // Listeners are told last, when the element exists and has been passed to streaming.
    if (SlotChangeEvent.ListenerCount() > 0) SlotChangeEvent.Invoke(rid);
}

// Rebuilds the boss under the same key, which must already include the offset. Role, level, skin,
// position, broken model and camp come from the old data; the camp argument is not read. It
// neither streams the new element nor tells listeners.
bool WorldMapBossBridge::RefreshBuildingDataBuildingId(std::int32_t id, std::int32_t buildingId,
                                                       std::int32_t /*camp*/, std::int32_t resIdx,
                                                       Entity*& entity) {
    RW_PATCH_OVERLOAD(WorldMapBossBridge, RefreshBuildingDataBuildingId, 0, id, buildingId, 0, resIdx,
                      entity);
    Entity* old = nullptr;
    NetElementDataBase* data = nullptr;
    if (!BossFind(id, old, data)) return false;
    if (data->Id() == id && data->BuildingId() == buildingId) {
        P::LogFormat("当前建筑数据的建筑ID与之前一致，无需刷新数据：slotId = {0}，buildingId = {1}", id,
                     buildingId);
        return false;
    }
    // The boss keeps its own model: the scratch record may hold the last added boss's.
    if (const auto* boss = dynamic_cast<const WorldMapBossData*>(data)) _data.resId = boss->resId;
    // Everything needed is copied out of the old data before Unregister, because neither old nor
    // data may be relied on after it.
    _data.InitData(data->roleId, data->level(), data->skinId, data->x, data->y, data->brokenVillageResId,
                   data->camp, resIdx);
    // The key has to be free before the replacement is created under it.
    SceneElementRegistry::Unregister(id);
    entity = BridgeElementStore::Instance().Keep(SceneThingsData::CreateEntityElement(id, buildingId, _data));
    return entity != nullptr;
}

void WorldMapBossBridge::RefreshBuildingDataBuildingId(std::int32_t id, std::int32_t buildingId) {
    RW_PATCH_OVERLOAD(WorldMapBossBridge, RefreshBuildingDataBuildingId, 1, id, buildingId);
    Entity* entity = nullptr;
    // The replacement is a new element and has to be streamed afresh, as after an add. No event is
    // sent, so listeners do not hear of a rebuild.
    if (RefreshBuildingDataBuildingId(id + _bossStartId, buildingId, 0, 0, entity))
        BridgeElementStore::Instance().StreamKept(entity, kBossBlock);
}

void WorldMapBossBridge::RefreshBuildingDataRoleId(std::int32_t id, std::int64_t roleId, std::int32_t camp) {
    RW_PATCH(WorldMapBossBridge, RefreshBuildingDataRoleId, id, roleId, camp);
    const std::int32_t rid = id + _bossStartId;
    Entity* entity = nullptr;
    NetElementDataBase* data = nullptr;
    if (!BossFind(rid, entity, data)) return;
    // Both values must match for the call to be dropped; the same role with another camp is still
    // applied.
    if (data->roleId == roleId && static_cast<std::int32_t>(data->camp) == camp) {
        P::LogFormat("当前建筑数据的RoleID与之前一致且阵营ID一致，无需刷新数据：slotId = {0}，roleId = {1}",
                     rid, roleId);
        return;
    }
    // Written before the visibility check, so a hidden boss records its new role and camp too. It
    // then returns without an event; only a boss on show is announced.
    data->roleId = roleId;
    data->camp = static_cast<CampEnum>(camp);
    // The model id itself does not change here; the current one is applied again.
    const std::int32_t model = data->WorldMapResId();
    if (!entity->IsShow()) {
        entity->RefreshModelResId(model);
        return;
    }
    entity->ReplaceModel(model);
    if (SlotChangeEvent.ListenerCount() > 0) SlotChangeEvent.Invoke(rid);
}

void WorldMapBossBridge::RefreshBuildingDataLevel(std::int32_t id, std::int32_t level, float delay,
                                                  std::int32_t camp, std::int32_t resIdx) {
    RW_PATCH(WorldMapBossBridge, RefreshBuildingDataLevel, id, level, delay, camp, resIdx);
    const std::int32_t rid = id + _bossStartId;
    Entity* entity = nullptr;
    NetElementDataBase* data = nullptr;
    if (!BossFind(rid, entity, data)) return;
    // Level and camp are stored first and stay stored even if no model is found or the model is
    // left alone below.
    data->Setlevel(level);
    data->camp = static_cast<CampEnum>(camp);
    std::int32_t building = data->BuildingId();
    // A main city takes its model from the building named in its config row, not from its own
    // building id.
    if (dynamic_cast<MainCity*>(entity) && data->Config()) building = data->Config()->showBuilding;
    const std::int32_t model = DataManager::Instance().GetBuildingResId(building, level, resIdx);
    if (model < 1) {
        P::LogFormat("未找到当前建筑模型资源，无法刷新数据：slotId = {0}，buildingId = {1}，level = {2}", rid,
                     building, level);
        return;
    }
    // A broken model or a skin id above 1 takes precedence over the level's model, and an equal
    // model needs no work. With skin id 2, for example, only the level and camp change.
    if (data->brokenVillageResId > 0 || data->skinId > 1 || data->WorldMapResId() == model) return;
    // The callback keeps the key and the model id, not the element, because the boss may be
    // removed or rebuilt during the delay. It looks the key up again and does nothing if it is
    // gone.
    DelayCallbackMgr::StartDelayCall(delay, engine::Unowned([rid, model] {
                                         if (Entity* now = SceneElementRegistry::Get(rid))
                                             BossApplyModel(*now, model);
                                     }));
}

void WorldMapBossBridge::RefreshBuildingDataSkinId(std::int32_t id, std::int32_t skinId, std::int32_t camp,
                                                   std::int32_t resIdx) {
    RW_PATCH(WorldMapBossBridge, RefreshBuildingDataSkinId, id, skinId, camp, resIdx);
    const std::int32_t rid = id + _bossStartId;
    Entity* entity = nullptr;
    NetElementDataBase* data = nullptr;
    if (!BossFind(rid, entity, data)) return;
    // A broken model outranks a skin. The return comes before the camp is written, so the camp
    // stays as it was as well.
    if (data->brokenVillageResId > 0) return;
    data->camp = static_cast<CampEnum>(camp);
    // The model depends on the skin together with the boss's current building and level.
    BossApplyModel(*entity, DataManager::Instance().GetCitySkinModelId(skinId, data->BuildingId(),
                                                                       data->level(), resIdx));
}

void WorldMapBossBridge::RefreshBuildingDataBrokenVillage(std::int32_t id, std::int32_t brokenVillageResId) {
    RW_PATCH(WorldMapBossBridge, RefreshBuildingDataBrokenVillage, id, brokenVillageResId);
    const std::int32_t rid = id + _bossStartId;
    Entity* entity = nullptr;
    NetElementDataBase* data = nullptr;
    if (!BossFind(rid, entity, data)) return;
    if (brokenVillageResId < 1) {
        P::LogFormat("破损资源ID小于1，无法刷新数据：slotId = {0}， brokenVillageResId = {1}", rid,
                     brokenVillageResId);
        return;
    }
    // The model is already in place, so nothing is reloaded or logged.
    if (data->WorldMapResId() == brokenVillageResId) return;
    BossApplyModel(*entity, brokenVillageResId);
}

void WorldMapBossBridge::RemoveBuildingData(std::int32_t id) {
    RW_PATCH(WorldMapBossBridge, RemoveBuildingData, id);
    const std::int32_t rid = id + _bossStartId;
    // The key with the offset is used for both the lookup and the log: removing an absent boss 9
    // reports 10000009.
    if (SceneElementRegistry::Get(rid))
        SceneElementRegistry::Unregister(rid);
    else
        P::LogFormat("当前建筑不存在，无法删除：slotId = {0}", rid);
}
