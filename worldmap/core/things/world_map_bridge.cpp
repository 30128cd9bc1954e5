/*
 * Runs two separate jobs on one object: the entry into the map and the upkeep of building elements
 * by slot id. Entry fills two path sets and drains them one load at a time; each answer erases its
 * path and calls the matching check again, which starts the next load or moves on. Element
 * operations find their target through SceneElementRegistry, change its server data, then swap or
 * refresh its model. New elements are built from the shared _data, kept in BridgeElementStore and,
 * in a separate step, streamed. The preload and the element operations share no state, so neither
 * checks on the other.
 */
#include "worldmap/core/things/world_map_bridge.h"

#include <memory>
#include <utility>

#include "assets/worldmap/i_asset_loader.h"
#include "config/data_manager.h"
#include "config/dm_neighbours.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/cityBuilding.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/no_destructor.h"
#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "script/lua/lua_ref.h"
#include "ui/controls/screens/scene_load_window.h"
#include "util/game_utility_content_links.h"
#include "util/p.h"
#include "worldmap/core/delay_callback_mgr.h"
#include "worldmap/core/map/area_manager.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/things/bridge_element_store.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/element_hash_id.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/e_element_cull_type.h"
#include "worldmap/elements/fog/fog_vision.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/scene_things_data.h"

namespace {

using BridgeSceneType = Game::DB::SceneType;
// The message id that the loading-screen and map-entry notices to the scripts are sent under.
constexpr std::int32_t kBridgeToLua = MapLuaNetBridge::MSG_ID::FireCSToLuaMessage;
// Buildings are streamed with the Block cull type; fog stamps use the World one.
constexpr auto kBridgeBlock = static_cast<std::int32_t>(eElementCullType::Block);
constexpr auto kBridgeWorld = static_cast<std::int32_t>(eElementCullType::World);

// The element of a slot and its server data, with the two refusal logs.
bool BridgeFind(std::int32_t id, WorldMapSystem::SceneEntityBase*& entity, NetElementDataBase*& data) {
    // entity is written even when the data check below refuses, so callers may use the two out
    // values only after true.
    entity = SceneElementRegistry::Get(id);
    if (!entity) {
        P::LogFormat("当前建筑不存在，无法刷新数据：slotId = {0}", id);
        return false;
    }
    // The cast gives null both for an element without data and for one whose data is not server
    // data, so one check refuses both.
    data = dynamic_cast<NetElementDataBase*>(entity->Data());
    if (!data) {
        P::LogFormat("当前建筑数据为空，无法刷新数据：slotId = {0}", id);
        return false;
    }
    return true;
}

}  // namespace

WorldMapBridge& WorldMapBridge::Init() {
    static NoDestructor<WorldMapBridge> instance;  // lives for the process, never torn down at exit
    return instance.get();
}

void WorldMapBridge::InvokeActivityEvent(std::int32_t state) {
    // The state goes to the listeners only; the ActivityState field is left as it is.
    RW_PATCH(WorldMapBridge, InvokeActivityEvent, state);
    if (ActivityEvent.ListenerCount() > 0) ActivityEvent.Invoke(state);
}

// Gives the id to look models up by. It falls back to the element's own building id for anything
// that is not a main city and for a main city without a config row, and to 0 when there is no
// data.
std::int32_t WorldMapBridge::ModelBuildingId(const Entity& entity) {
    const ElementDataBase* data = entity.Data();
    if (!data) return 0;
    if (dynamic_cast<const MainCity*>(&entity) && data->Config()) return data->Config()->showBuilding;
    return data->BuildingId();
}

// A shown element has its model replaced at once; a hidden one only has its model id refreshed.
void WorldMapBridge::ApplyModel(Entity& entity, std::int32_t resId) {
    if (entity.IsShow())
        entity.ReplaceModel(resId);
    else
        entity.RefreshModelResId(resId);
}

std::string WorldMapBridge::GetBuildResUrl(std::int32_t id, std::int32_t level) {
    RW_PATCH(WorldMapBridge, GetBuildResUrl, id, level);
    DataManager& dm = DataManager::Instance();
    // Two lookups lead to the path: (id, level) gives a cityBuilding row, the row gives a resource
    // id, and that id gives the worldMapRes row holding buildModel. A miss at either table is
    // logged and answers an empty path, which ComeInWorldMap leaves out of its sets.
    const ::cityBuilding* row = dm.GetCityBuild(id, level);
    if (!row) {
        P::LogErrorFormat("cityBuilding表没有id:{0}level:{1}的数据,无法进入大地图", id, level);
        return {};
    }
    const std::int32_t resId = WorldMapModelStatic{}.GetCityBuildingModelResId(row, 0);
    if (const ::worldMapRes* res = dm.GetWorldMapResById(resId)) return res->buildModel;
    P::LogError("worldMapRes表没有id=" + row->ResId + "的数据,无法进入大地图");
    return {};
}

void WorldMapBridge::ComeInWorldMap(const lua::LuaRef& wallInfos, const lua::LuaRef& innerInfos) {
    // The patch hook tells the two overloads apart by number: 0 is the script form, 1 the vector
    // form.
    RW_PATCH_OVERLOAD(WorldMapBridge, ComeInWorldMap, 0, wallInfos, innerInfos);
    // A value that is not a table reads as an empty list, and entries that are not tables are
    // skipped, so a script may pass nil for a group it does not need.
    auto read = [](const lua::LuaRef& table) {
        std::vector<BuildingLevelInfo> list;
        if (!table.IsTable()) return list;
        for (const lua::LuaRef& info : table.Values()) {
            if (!info.IsTable()) continue;
            list.push_back({info.Get("buildingId").As<std::int32_t>(), info.Get("level").As<std::int32_t>()});
        }
        return list;
    };
    ComeInWorldMap(read(wallInfos), read(innerInfos));
}

void WorldMapBridge::ComeInWorldMap(const std::vector<BuildingLevelInfo>& wallInfos,
                                    const std::vector<BuildingLevelInfo>& innerInfos) {
    RW_PATCH_OVERLOAD(WorldMapBridge, ComeInWorldMap, 1, wallInfos, innerInfos);
    P::LogError("++++++++++++++ComeInWorldMap");
    // Both sets start afresh, so paths left from an unfinished entry are dropped along with their
    // chain.
    resList = {};
    resPreList = {};
    // Raised before any load starts: an answer still on its way carries the older number and will
    // not touch the sets filled below.
    ++m_chain;
    // The sets hold paths, not buildings, so ten wall pieces sharing one model cost one load.
    // Loads then go in path order, not in the order of the list.
    for (const BuildingLevelInfo& info : wallInfos)
        if (std::string path = GetBuildResUrl(info.buildingId, info.level); !path.empty())
            resList.insert(std::move(path));
    for (const BuildingLevelInfo& info : innerInfos)
        if (std::string path = GetBuildResUrl(info.buildingId, info.level); !path.empty())
            resPreList.insert(std::move(path));
    // With no usable wall path this shows the main city right away, without waiting for a load.
    OnCheckResComplete();
}

void WorldMapBridge::OnCheckResComplete() {
    RW_PATCH(WorldMapBridge, OnCheckResComplete);
    // Reached once at the start and again after each wall path is done. With walls A and B it runs
    // three times: it loads A, loads B, then finds the set empty, shows the city and turns to the
    // inner set.
    if (resList.empty()) {
        ShowMainCity();
        OnCheckPreComplete();
        return;
    }
    LoadNext(PreloadSet::Wall);
}

void WorldMapBridge::OnCheckPreComplete() {
    RW_PATCH(WorldMapBridge, OnCheckPreComplete);
    // An empty inner set ends the chain; nothing is reported, since the city is already on show.
    if (resPreList.empty()) return;
    LoadNext(PreloadSet::Inner);
}

void WorldMapBridge::LoadNext(PreloadSet which) {
    std::set<std::string>& set = which == PreloadSet::Wall ? resList : resPreList;
    // The set must not be empty here, which both callers check first. The path is copied because
    // erasing it from the set would leave a reference dangling.
    const std::string path = *set.begin();
    WorldMapSystem::AssetLoad::IAssetLoader* loader = Entity::CurAssetLoader();
    // Without a loader the path is dropped and the check runs again. Each round shortens the set,
    // so this ends, and the main city is still shown even if nothing could be preloaded.
    if (!loader) {
        P::LogError("WorldMapBridge: no entity loader; " + path + " is not preloaded");
        set.erase(path);
        which == PreloadSet::Wall ? OnCheckResComplete() : OnCheckPreComplete();
        return;
    }
    // Captured by value, so that the answer can compare the number it started under with the one
    // current by then.
    const std::uint64_t chain = m_chain;
    loader->LoadPrefab(
        path,
        [this, path, which, chain](engine::Object* obj) {
            // The loader is asked for again because it may have changed or gone while the load
            // ran. The loaded object is handed back before the chain test, so an outdated chain
            // still returns what it loaded.
            WorldMapSystem::AssetLoad::IAssetLoader* back = Entity::CurAssetLoader();
            if (obj && back) back->Recive(path, obj, false, nullptr);
            // A newer entry owns the sets now: this chain ends here.
            if (chain != m_chain) return;
            std::set<std::string>& own = which == PreloadSet::Wall ? resList : resPreList;
            // Erased even when the load gave no object: one failed model must not stall the chain
            // or be requested again and again.
            own.erase(path);
            which == PreloadSet::Wall ? OnCheckResComplete() : OnCheckPreComplete();
        },
        eResCachePolicy::SceneCache);
}

void WorldMapBridge::ShowMainCity() {
    RW_PATCH(WorldMapBridge, ShowMainCity);
    P::LogError("++++++++++++++ShowMainCity");
    // Read once, so the area colours and the choice of closing message follow the same scene type.
    const BridgeSceneType scene = WorldMapLinks::Battle().BattleSceneType();
    if (scene == BridgeSceneType::WorldMap)
        if (AreaManager* areas = AreaManager::Instance()) areas->OpenAreaColor(true);
    // The coroutine needs a MonoBehaviour to run on, taken from the game entry. It is started
    // before the MiniCampMap return below, so that scene gets its map-entry notice too.
    if (auto entry = GameUtilityContentLinks::GameEntry())
        if (engine::MonoBehaviour* host = entry->Instance()) host->StartCoroutine(CloseSceneLoad());
    // In this scene the scripts are told to close the loading view themselves, and SceneLoadWindow
    // is not touched.
    if (scene == BridgeSceneType::MiniCampMap) {
        MapLuaNetBridge::SendMessage(kBridgeToLua, std::string("SC_CLOSE_LOADING_VIEW"));
        return;
    }
    // The scripts hear of the closing from the window's callback, not from this call.
    if (SceneLoadWindow* window = SceneLoadWindow::Instance())
        window->CloseView(
            [] { MapLuaNetBridge::SendMessage(kBridgeToLua, std::string("Scene_Load_Window_Jpg_Close")); });
}

engine::Coroutine WorldMapBridge::CloseSceneLoad() {
    MapGameController& game = MapGameController::Instance();
    // Puts the camera back at its last point and zoom, only if the map was entered before and
    // ShieldWorldMap is set. The first entry is handled after the wait.
    if (game.IsEnterWorldMap && game.ShieldWorldMap) game.SetCameraLastPointAanZoom();
    auto wait = engine::WaitForSeconds(0.7f);
    co_await wait;
    // The controller and the camera are fetched after the wait, so nothing obtained before the
    // suspension is relied on.
    MapGameController& after = MapGameController::Instance();
    after.SetIsShowing(true);
    MapLuaNetBridge::SendMessage(kBridgeToLua, std::string("EnterMapSuccess"));
    MapCameraController* camera = MapCameraController::Instance();
    // First entry with ShieldWorldMap set: the camera goes to the InternalExtra zoom and the entry
    // is marked. While both flags stay set, a later run takes the restoring branch at the top
    // instead.
    if (!after.IsEnterWorldMap && after.ShieldWorldMap) {
        if (camera) camera->ChangeCameraZoom(MapConstant::InternalExtra, 0.0f, nullptr);
        after.IsEnterWorldMap = true;
    }
    if (camera) camera->ShowWorldUICamera();
}

void WorldMapBridge::ResetCityBuildingResId(std::int32_t id, std::int32_t level, const std::string& resId) {
    RW_PATCH(WorldMapBridge, ResetCityBuildingResId, id, level, resId);
    DataManager& dm = DataManager::Instance();
    if (!dm.cityBuildsData) return;
    // A linear search that changes the loaded row in place and stops at the first match. An
    // unknown id and level pair changes nothing and is not logged.
    for (const auto& row : *dm.cityBuildsData)
        if (row->buildingId == id && row->Level == level) {
            row->SetResId(resId);
            return;
        }
}

void WorldMapBridge::CreateFogCityStamp(std::int32_t slotId, std::int32_t FogStampId, std::int32_t x,
                                        std::int32_t y) {
    RW_PATCH(WorldMapBridge, CreateFogCityStamp, slotId, FogStampId, x, y);
    // The stamp has its own registry id, the slot id plus FogCityStamp, so a slot gets at most one
    // and a repeated call does nothing.
    if (SceneElementRegistry::Get(slotId + ElementHashId::FogCityStamp)) return;
    // Map y runs along negative z in the scene: cell (12, 30) is placed at (12, 0, -30).
    SceneThing thing = SceneThingsData::CreateElement(FogStampId, {x, y},
                                                      {static_cast<float>(x), 0.0f, static_cast<float>(-y)});
    if (!thing) return;
    // The slot is written before Register, so whoever finds the stamp through the registry can
    // already read it.
    if (auto* data = dynamic_cast<FogVisionStampData*>(thing.entity->Data())) data->Index = slotId;
    thing.entity->Register();
    FogVisionController& vision = FogVisionController::Instance();
    // The raw pointer must be taken before thing is moved from below; afterwards cullObject would
    // be empty here.
    vision.FogList.push_back(thing.cullObject.get());
    if (!vision.IsNotNeedVision())
        SceneThingsData::Instance().Stream(std::move(thing), kBridgeWorld);
    else
        BridgeElementStore::Instance().KeepThing(std::move(thing));
}

bool WorldMapBridge::AddBuildingBase(Entity*& entity, std::int32_t id, std::int32_t buildingId,
                                     std::int32_t x, std::int32_t y, std::int32_t level, std::int64_t roleId,
                                     std::int32_t skinId, std::int32_t brokenVillageResId, CampEnum camp,
                                     std::int32_t resIdx) {
    RW_PATCH(WorldMapBridge, AddBuildingBase, entity, id, buildingId, x, y, level, roleId, skinId,
             brokenVillageResId, camp, resIdx);
    // On a taken slot the result is false but entity is the existing element. False with a null
    // entity means that none could be made.
    if (Entity* had = SceneElementRegistry::Get(id)) {
        entity = had;
        P::LogFormat("当前建筑已存在，无需重复添加：slotId = {0} ---> buildingId = {1}", id, buildingId);
        return false;
    }
    // _data is one scratch object for all additions and refreshes, so every field is set anew
    // before it is used.
    _data.InitData(roleId, level, skinId, x, y, brokenVillageResId, camp, resIdx);
    // The element is kept but not yet streamed, and no event is raised; both are left to the
    // caller, as AddBuildingData does.
    entity = BridgeElementStore::Instance().Keep(SceneThingsData::CreateEntityElement(id, buildingId, _data));
    return entity != nullptr;
}

void WorldMapBridge::AddBuildingData(std::int32_t id, std::int32_t buildingId, std::int32_t x, std::int32_t y,
                                     std::int32_t level, std::int64_t roleId, std::int32_t skinId,
                                     std::int32_t brokenVillageResId, CampEnum camp, std::int32_t resIdx) {
    RW_PATCH(WorldMapBridge, AddBuildingData, id, buildingId, x, y, level, roleId, skinId, brokenVillageResId,
             camp, resIdx);
    Entity* entity = nullptr;
    if (!AddBuildingBase(entity, id, buildingId, x, y, level, roleId, skinId, brokenVillageResId, camp,
                         resIdx))
        return;
    const ::buildings* cfg = entity->Data() ? entity->Data()->Config() : nullptr;
    // Only buildings whose config names a stamp above 0 clear fog here; the stamp takes the
    // building's cell.
    if (cfg && cfg->FogStampId > 0) CreateFogCityStamp(id, cfg->FogStampId, x, y);
    BridgeElementStore::Instance().StreamKept(entity, kBridgeBlock);
    // Raised last, when the element is registered and streamed, so listeners can look the slot up.
    SlotChangeEvent.Invoke(id);
}

bool WorldMapBridge::RefreshBuildingDataBuildingId(std::int32_t id, std::int32_t buildingId, CampEnum camp,
                                                   std::int32_t resIdx, Entity*& entity) {
    RW_PATCH_OVERLOAD(WorldMapBridge, RefreshBuildingDataBuildingId, 0, id, buildingId, camp, resIdx, entity);
    Entity* old = nullptr;
    NetElementDataBase* data = nullptr;
    if (!BridgeFind(id, old, data)) return false;
    // All four values must match to skip the work; a change of camp or resIdx alone also remakes
    // the element.
    if (data->Id() == id && data->BuildingId() == buildingId && data->camp == camp &&
        data->resIdx() == resIdx) {
        P::LogFormat("当前建筑数据的建筑ID与之前一致，无需刷新数据：slotId = {0}，buildingId = {1}", id,
                     buildingId);
        return false;
    }
    // Role, level, skin, place and broken-village id carry over from the old data. They are copied
    // before Unregister, after which old and data must not be used. A level 3 building changed
    // from id 101 to 102 stays at level 3.
    _data.InitData(data->roleId, data->level(), data->skinId, data->x, data->y, data->brokenVillageResId,
                   camp, resIdx);
    // The slot must be free before the new element is made under the same id.
    SceneElementRegistry::Unregister(id);
    // entity is written only here; on the early returns above the caller's pointer keeps its
    // value.
    entity = BridgeElementStore::Instance().Keep(SceneThingsData::CreateEntityElement(id, buildingId, _data));
    return entity != nullptr;
}

void WorldMapBridge::RefreshBuildingDataBuildingId(std::int32_t id, std::int32_t buildingId, CampEnum camp,
                                                   std::int32_t resIdx) {
    RW_PATCH_OVERLOAD(WorldMapBridge, RefreshBuildingDataBuildingId, 1, id, buildingId, camp, resIdx);
    Entity* entity = nullptr;
    // Streams only a newly made element; an unchanged or missing one has nothing to stream.
    if (RefreshBuildingDataBuildingId(id, buildingId, camp, resIdx, entity))
        BridgeElementStore::Instance().StreamKept(entity, kBridgeBlock);
}

void WorldMapBridge::RefreshBuildingDataRoleId(std::int32_t id, std::int64_t roleId, CampEnum camp,
                                               std::int32_t resIdx) {
    RW_PATCH(WorldMapBridge, RefreshBuildingDataRoleId, id, roleId, camp, resIdx);
    Entity* entity = nullptr;
    NetElementDataBase* data = nullptr;
    if (!BridgeFind(id, entity, data)) return;
    if (data->roleId == roleId && data->camp == camp && data->resIdx() == resIdx) {
        P::LogFormat("当前建筑数据的RoleID与之前一致，无需刷新数据：slotId = {0}，roleId = {1}", id, roleId);
        return;
    }
    data->roleId = roleId;
    data->camp = camp;
    DataManager& dm = DataManager::Instance();
    const std::int32_t building = ModelBuildingId(*entity);
    // Skin ids 0 and 1 count as no special skin and use the building's own model; from 2 on the
    // skin table decides.
    const std::int32_t model = data->skinId > 1
                                   ? dm.GetCitySkinModelId(data->skinId, building, data->level(), resIdx)
                                   : dm.GetBuildingResId(building, data->level(), resIdx);
    // A hidden element gets its model id refreshed and returns here, so SlotChangeEvent is raised
    // for shown elements only.
    if (!entity->IsShow()) {
        entity->RefreshModelResId(model);
        return;
    }
    entity->ReplaceModel(model);
    SlotChangeEvent.Invoke(id);
}

void WorldMapBridge::RefreshBuildingDataLevel(std::int32_t id, std::int32_t level, float delay, CampEnum camp,
                                              std::int32_t resIdx) {
    RW_PATCH(WorldMapBridge, RefreshBuildingDataLevel, id, level, delay, camp, resIdx);
    Entity* entity = nullptr;
    NetElementDataBase* data = nullptr;
    if (!BridgeFind(id, entity, data)) return;
    // Level and camp are stored at once, before the model is known. If no model is found the data
    // keeps the new level while the old look stays.
    data->Setlevel(level);
    data->camp = camp;
    DataManager& dm = DataManager::Instance();
    const std::int32_t building = ModelBuildingId(*entity);
    std::int32_t model = dm.GetBuildingResId(building, level, resIdx);
    if (model < 1) {
        P::LogFormat("未找到当前建筑模型资源，无法刷新数据：slotId = {0}，buildingId = {1}，level = {2}", id,
                     data->BuildingId(), level);
        return;
    }
    // The skin's model wins only if there is one: with a plain model 500 and a skin answer of 0,
    // 500 is used.
    if (data->skinId > 1)
        if (const std::int32_t skin = dm.GetCitySkinModelId(data->skinId, building, level, resIdx); skin > 0)
            model = skin;
    // A broken village keeps its broken look whatever its level, and an element already using this
    // model needs no swap.
    if (data->brokenVillageResId > 0 || data->WorldMapResId() == model) return;
    // The element may be gone when the delay ends: look it up again then.
    DelayCallbackMgr::StartDelayCall(delay, engine::Unowned([id, model] {
                                         // id and model are captured by value, so the model is the
                                         // one chosen at the call, not at the end of the delay. A
                                         // slot removed meanwhile is passed over.
                                         if (Entity* now = SceneElementRegistry::Get(id))
                                             ApplyModel(*now, model);
                                     }));
}

void WorldMapBridge::RefreshBuildingDataSkinId(std::int32_t id, std::int32_t skinId, CampEnum camp,
                                               std::int32_t resIdx) {
    RW_PATCH(WorldMapBridge, RefreshBuildingDataSkinId, id, skinId, camp, resIdx);
    Entity* entity = nullptr;
    NetElementDataBase* data = nullptr;
    if (!BridgeFind(id, entity, data)) return;
    // Tested before anything is written, so a broken village keeps its camp, resIdx and skin too.
    if (data->brokenVillageResId > 0) return;
    data->camp = camp;
    data->SetresIdx(resIdx);
    const std::int32_t model =
        DataManager::Instance().GetCitySkinModelId(skinId, ModelBuildingId(*entity), data->level(), resIdx);
    // A negative answer leaves the old skinId in place, though camp and resIdx are already stored.
    if (model < 0) return;
    data->skinId = skinId;
    auto* city = dynamic_cast<MainCity*>(entity);
    // A main city that is shown but not yet loaded is treated like a hidden element and only has
    // its model id refreshed; other shown elements are replaced at once.
    if (entity->IsShow() && !(city && !entity->IsLoaded()))
        entity->ReplaceModel(model);
    else
        entity->RefreshModelResId(model);
    // Runs on both paths above, so the inner cities follow the skin even when the main city is
    // hidden.
    if (city) city->ChangeInternalCitiesSkin();
}

void WorldMapBridge::RefreshBuildingDataBrokenVillage(std::int32_t id, std::int32_t brokenVillageResId) {
    RW_PATCH(WorldMapBridge, RefreshBuildingDataBrokenVillage, id, brokenVillageResId);
    Entity* entity = nullptr;
    NetElementDataBase* data = nullptr;
    if (!BridgeFind(id, entity, data)) return;
    // Resource ids start at 1 here, so 0 or less is refused and logged; this call cannot be used
    // to mend a village.
    if (brokenVillageResId < 1) {
        P::LogFormat("破损资源ID小于1，无法刷新数据：slotId = {0}， brokenVillageResId = {1}", id,
                     brokenVillageResId);
        return;
    }
    if (data->WorldMapResId() == brokenVillageResId) return;
    ApplyModel(*entity, brokenVillageResId);
}

void WorldMapBridge::RemoveBuildingData(std::int32_t id) {
    RW_PATCH(WorldMapBridge, RemoveBuildingData, id);
    // Checked first so that a second removal of the same slot only logs.
    if (SceneElementRegistry::Get(id))
        SceneElementRegistry::Unregister(id);
    else
        P::LogFormat("当前建筑不存在，无法删除：slotId = {0}", id);
}
