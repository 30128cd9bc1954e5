/*
 * Supplies the map's roads and keeps their objects for reuse. A road of points comes from a pool
 * or a prefab load, is set up for its road and goes to the caller's callback. Its points can wait
 * in a queue shared by the static methods, from which FixedUpdate hands a limited number per step
 * to their paths. The rest picks a road's look from its two slots and passes it to the map
 * controller, and tells listeners about slot changes. Clear empties the pools, the queue and the
 * listeners together.
 */
#include "worldmap/core/map/map_city_road_controller.h"

#include <exception>
#include <string>
#include <utility>

#include "assets/worldmap/i_asset_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "config/data_manager.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/map_road_path.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/core/map_hash_util.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/elements/base/element_data_kinds.h"

// The waiting points in the order they were queued, with their keys for the checks and removals.
struct MapCityRoadController::WaitQueue {
    // A list, because its iterators stay valid when other entries are added or erased; byKey
    // stores them to remove a point from the middle without a search. Both containers must change
    // together, or the map would hold iterators to erased entries.
    std::list<WaitShowRoadPoint> order;
    std::unordered_map<engine::Vector3, std::list<WaitShowRoadPoint>::iterator, RoadPointKeyHash,
                       RoadPointKeyEqual>
        byKey;

    void Clear() {
        order.clear();
        byKey.clear();
    }
};

MapCityRoadController::WaitQueue& MapCityRoadController::Waiting() {
    // Lives outside any instance, since points are queued and drained by static methods. What it
    // holds lasts until it is drained, removed or emptied by Clear.
    static WaitQueue queue;
    return queue;
}

std::vector<engine::Vector3>& MapCityRoadController::removeRoadPoint() {
    static std::vector<engine::Vector3> list = [] {
        std::vector<engine::Vector3> made;
        // Room is taken up front so that steps with many removals rarely have to grow the list.
        made.reserve(1024);
        return made;
    }();
    return list;
}

void MapCityRoadController::OnInit() {
    RW_PATCH(MapCityRoadController, OnInit);
    GameWorldSingle::OnInit();
    Register();
}

void MapCityRoadController::Reset() {
    RW_PATCH(MapCityRoadController, Reset);
    Clear();
}

void MapCityRoadController::Clear() {
    RW_PATCH(MapCityRoadController, Clear);
    SlotChangeEvent.clear();
    // Destroys what is waiting in the pools. Roads already handed out are not in them and are left
    // to their holders. A reference may have died meanwhile, hence the test before each destroy.
    for (const engine::Ref<MapRoadPointPath>& path : RoadPointPathPool)
        if (MapRoadPointPath* p = path.Get()) engine::Destroy(p->GetGameObject());
    RoadPointPathPool.clear();
    for (const RoadObj& obj : RoadObjPool)
        if (engine::Transform* tf = obj.TF.Get()) engine::Destroy(tf->GetGameObject());
    RoadObjPool.clear();
    meshConfigs.clear();
    for (const engine::Ref<MapRoadPath>& piece : RoadResPool)
        if (MapRoadPath* p = piece.Get()) engine::Destroy(p->GetGameObject());
    RoadResPool.clear();
    Waiting().Clear();
    removeRoadPoint().clear();
}

void MapCityRoadController::InitRoadPointPath(const RoadPathData& roadPathData,
                                              RoadPointPathAction callback) {
    RW_PATCH(MapCityRoadController, InitRoadPointPath, roadPathData, callback);
    // Takes the oldest pooled path that is still alive and finishes at once, so the callback may
    // run before this method returns. After a load it runs later; callers must cope with both.
    while (!RoadPointPathPool.empty()) {
        MapRoadPointPath* path = RoadPointPathPool.front().Get();
        RoadPointPathPool.pop_front();
        if (!path) continue;  // destroyed while it waited
        CompleteRoadPointPath(path, roadPathData, callback);
        return;
    }
    // The resource record carried by the road data is preferred; the table is searched by id when
    // there is none.
    const worldMapRes* res = roadPathData.ResCfg()
                                 ? roadPathData.ResCfg()
                                 : DataManager::Instance().GetWorldMapResById(roadPathData.WorldMapResId());
    auto* loader = ::SceneEntityBase::CurAssetLoader();
    const std::int32_t id = roadPathData.roadCfg.id;
    if (!res || res->buildModel.empty() || !loader) {
        P::LogError("MapCityRoadController.InitRoadPointPath: road " + std::to_string(id) + " has no model");
        return;
    }
    // The path is copied because the load's callback needs it later to give the object back under
    // the same name.
    const std::string path = res->buildModel;
    // The road's data may be recycled before the model arrives: the load keeps its own copy.
    auto data = std::make_shared<RoadPathData>();
    data->SetConfig(roadPathData.roadCfg);
    loader->LoadPrefab(
        path,
        [self = engine::Watched<MapCityRoadController>(this, m_life), path, data,
         callback = std::move(callback)](engine::Object* obj) {
            auto* go = dynamic_cast<engine::GameObject*>(obj);
            MapRoadPointPath* road = go ? go->GetComponent<MapRoadPointPath>() : nullptr;
            if (!road) {
                P::LogError("MapCityRoadController.InitRoadPointPath: " + path +
                            (go ? " has no MapRoadPointPath" : " did not load"));
                // An object without the needed component still belongs to the loader and goes back
                // to it; when nothing was loaded there is nothing to return.
                if (go) ::SceneEntityBase::CurAssetLoader()->Recive(path, go, true, {});
                return;
            }
            // The controller went with its scene: the road goes back with the loader's others.
            MapCityRoadController* controller = self.Get();
            if (!controller) {
                if (auto* loader = ::SceneEntityBase::CurAssetLoader()) loader->Recive(path, go, true, {});
                return;
            }
            controller->CompleteRoadPointPath(road, *data, callback);
        },
        eResCachePolicy::SceneCache);
}

void MapCityRoadController::CompleteRoadPointPath(MapRoadPointPath* path, const RoadPathData& roadPathData,
                                                  const RoadPointPathAction& callback) {
    const Game::DB::map_road& road = roadPathData.roadCfg;
    path->GetGameObject()->SetName("road_" + std::to_string(road.id));
    // InitRoad gets an address inside the road data, not a copy of the points. After a load, that
    // data is the copy held by the load's callback.
    path->InitRoad(road.id, &road.PathPosition);
    if (callback) callback(path);
}

void MapCityRoadController::GetMapRoad(const RoadPathData& roadPathData, RoadPointPathAction callback) {
    RW_PATCH(MapCityRoadController, GetMapRoad, roadPathData, callback);
    InitRoadPointPath(roadPathData, std::move(callback));
}

void MapCityRoadController::GetMapRoad(const RoadPathData& roadPathData, MapRoadAction callback) {
    RW_PATCH_OVERLOAD(MapCityRoadController, GetMapRoad, 1, roadPathData, callback);
    const Game::DB::map_road roadCfg = roadPathData.roadCfg;
    const std::int32_t id = roadCfg.id;
    // The controller is the world's singleton: it outlives the loads it starts.
    MapCityRoadController* self = this;
    // The set-up step: the piece gets its mesh and the normal colour, then goes to the caller.
    auto setUp = [self, id, callback](MapRoadPath* piece) {
        MapCityRoadController* roads = self;
        if (!piece) return;
        // Looked up when the piece arrives and not when it was asked for, so a mesh config added
        // in between is found. Without one the piece is set up with a null config.
        auto it = roads->meshConfigs.find(id);
        piece->InitRoad(id, it == roads->meshConfigs.end() ? nullptr : &it->second);
        piece->SetRoadType(MapCityRoadType::Normal);
        if (callback) callback(piece);
    };
    // The take-a-piece step: from the pool, else through the scripts' asset load.
    auto takePiece = [self, roadCfg, setUp] {
        MapCityRoadController* roads = self;
        while (!roads->RoadResPool.empty()) {
            MapRoadPath* piece = roads->RoadResPool.front().Get();
            roads->RoadResPool.pop_front();
            if (!piece) continue;  // destroyed while it waited
            // RecycleMapRoad switched the piece off when it was pooled, so it is switched on again
            // before the set-up.
            piece->GetGameObject()->SetActive(true);
            setUp(piece);
            return;
        }
        roads->LoadRoadAsset(roadCfg, setUp);
    };
    if (meshConfigs.count(id) != 0)
        takePiece();
    else
        LoadRoadConfig(roadCfg, takePiece);
}

void MapCityRoadController::RecycleMapRoad(MapRoadPath* road) {
    RW_PATCH_OVERLOAD(MapCityRoadController, RecycleMapRoad, 1, road);
    if (!road) return;
    road->GetGameObject()->SetActive(false);
    RoadResPool.emplace_back(road);
}

void MapCityRoadController::LoadRoadConfig(const Game::DB::map_road& roadCfg, Action action) {
    RW_PATCH(MapCityRoadController, LoadRoadConfig, roadCfg, action);
}

void MapCityRoadController::LoadRoadAsset(const Game::DB::map_road& roadCfg, MapRoadAction action) {
    RW_PATCH(MapCityRoadController, LoadRoadAsset, roadCfg, action);
}

RoadObj MapCityRoadController::GetRoadPointObj() {
    RW_PATCH(MapCityRoadController, GetRoadPointObj);
    while (!RoadObjPool.empty()) {
        // Takes the newest entry first and drops those whose transform is gone. When none is left
        // the caller gets dfRoadObj.
        RoadObj obj = RoadObjPool.back();
        RoadObjPool.pop_back();
        if (obj.TF.Get()) return obj;
    }
    return dfRoadObj;
}

void MapCityRoadController::RecycleRoadPointObj(const RoadObj& obj) {
    RW_PATCH(MapCityRoadController, RecycleRoadPointObj, obj);
    if (!obj.TF.Get()) return;
    RoadObjPool.push_back(obj);
}

void MapCityRoadController::RecycleMapRoad(MapRoadPointPath* road) {
    RW_PATCH(MapCityRoadController, RecycleMapRoad, road);
    if (!road) return;
    // The path gives up its points before it is pooled, so the next road to take it starts without
    // those of the last one. Unlike a mesh piece, it is not deactivated here.
    road->RecycleRoadPoint();
    RoadPointPathPool.emplace_back(road);
}

void MapCityRoadController::AddWaitShowRoadPoint(const WaitShowRoadPoint& point, engine::Vector3 key) {
    RW_PATCH_STATIC(MapCityRoadController, AddWaitShowRoadPoint, point, key);
    WaitQueue& queue = Waiting();
    // The first point queued under a key wins and a repeat is ignored. The key has to equal the
    // point's Pos, because FixedUpdate removes handed points by Pos; under another key an entry
    // would stay and be handed out again.
    if (queue.byKey.count(key) != 0) return;
    queue.order.push_back(point);
    queue.byKey.emplace(key, std::prev(queue.order.end()));
}

void MapCityRoadController::removeWaitShowRoadPoint(engine::Vector3 key) {
    RW_PATCH_STATIC(MapCityRoadController, removeWaitShowRoadPoint, key);
    // Just noted here and carried out at the start of the next FixedUpdate. Nothing is erased at
    // once, so a path may call this while FixedUpdate is walking the queue.
    removeRoadPoint().push_back(key);
}

void MapCityRoadController::FixedUpdate() {
    RW_PATCH_STATIC(MapCityRoadController, FixedUpdate);
    WaitQueue& queue = Waiting();
    std::vector<engine::Vector3>& removals = removeRoadPoint();
    for (const engine::Vector3& key : removals) {
        auto found = queue.byKey.find(key);
        // A key may be listed twice, or its point may already be gone; such keys are passed over.
        if (found == queue.byKey.end()) continue;
        queue.order.erase(found->second);
        queue.byKey.erase(found);
    }
    // Must be emptied before the loop below, which fills the same list with the points it hands
    // out. Those are erased at the start of the next step, so no entry disappears under the
    // running iterator.
    removals.clear();
    int handed = 0;
    // At most kDrainPerStep entries are taken per step, oldest first, and one whose path is gone
    // counts as well. With a limit of 10, a queue of 25 would need three steps: 10, 10 and 5.
    for (auto it = queue.order.begin(); it != queue.order.end() && handed < kDrainPerStep; ++it, ++handed) {
        // Listed first: a path that throws still gives its entry up.
        removals.push_back(it->Pos);
        MapRoadPointPath* path = it->mapRoadPointPath.Get();
        if (!path) continue;
        try {
            path->CreateRoadPoint(it->Pos, it->_index, it->roadId);
        } catch (const std::exception& e) {
            P::LogError(std::string("MapCityRoadController: a road point failed: ") + e.what());
        }
    }
}

std::size_t MapCityRoadController::WaitCount() {
    // Points handed out in the last step are still counted until the next one erases them.
    return Waiting().order.size();
}

bool MapCityRoadController::HaveRoad(std::int32_t slotId1, std::int32_t slotId2) {
    RW_PATCH(MapCityRoadController, HaveRoad, slotId1, slotId2);
    return !MapConfigMgr::Instance().GetMapRoadById(slotId1, slotId2).IsStructNull();
}

RoadType MapCityRoadController::GetRoadType(std::int32_t slotId1, std::int32_t slotId2) {
    RW_PATCH(MapCityRoadController, GetRoadType, slotId1, slotId2);
    MapConfigMgr& config = MapConfigMgr::Instance();
    const std::uint8_t sub1 = config.GetMapSlotData(slotId1).subtype;
    const std::uint8_t sub2 = config.GetMapSlotData(slotId2).subtype;
    IMapCsharpBridgeMgr* mgr = MapLuaNetBridge::MapGridMgr();
    // Without a bridge the slots count as not connected, which leads to one of the gray looks.
    const bool connected = mgr && mgr->GetPathConnect(slotId1, slotId2);
    // One end with subtype 13 or 15 is enough for the king's look. Subtypes 13 and 2 give King
    // when connected and KingGray when not; 2 and 3 give Default or Gray.
    if (sub1 == 13 || sub1 == 15 || sub2 == 13 || sub2 == 15)
        return connected ? RoadType::King : RoadType::KingGray;
    return connected ? RoadType::Default : RoadType::Gray;
}

void MapCityRoadController::CheckPathState(std::int32_t slotId) {
    RW_PATCH(MapCityRoadController, CheckPathState, slotId);
    MapConfigMgr& config = MapConfigMgr::Instance();
    const std::vector<std::int32_t>* related = config.GetRelatedSlotIdsById(slotId);
    if (!related) return;
    for (const std::int32_t other : *related) {
        const std::int32_t roadId = MapHashUtil::GetCityPathHash(slotId, other);
        const RoadType type = GetRoadType(slotId, other);
        const MapConfigMgr::PathRange range = config.GetPathPathRangeById(roadId);
        // A range with -1 at either end means the road has no drawn stretch to recolour, so the
        // loop goes on to the next neighbour.
        if (range.start == -1 || range.end == -1) continue;
        MapGameController::Instance().SetMapRoadRenderStatus(range.start, range.end,
                                                             static_cast<std::int32_t>(type));
    }
}

void MapCityRoadController::CheckPathsState(const std::vector<std::int32_t>& slotIds) {
    RW_PATCH(MapCityRoadController, CheckPathsState, slotIds);
    for (const std::int32_t slotId : slotIds)
        CheckPathState(slotId);
}

void MapCityRoadController::RoadRresetScale(float scale) {
    RW_PATCH(MapCityRoadController, RoadRresetScale, scale);
    MapGameController::Instance().RoadRresetScale(scale);
}

void MapCityRoadController::RoadRresetInterval(std::int32_t interval) {
    RW_PATCH(MapCityRoadController, RoadRresetInterval, interval);
    MapGameController::Instance().RoadRresetInterval(interval);
}

void MapCityRoadController::AddSlotChangeEvent(const void* owner, Action callback) {
    RW_PATCH(MapCityRoadController, AddSlotChangeEvent, owner, callback);
    if (!owner || !callback) return;
    // An owner has one callback, and adding again replaces the earlier one. The pointer serves as
    // a key and is not followed here, but the owner should remove its entry before it goes, since
    // the callback would stay.
    SlotChangeEvent[owner] = std::move(callback);
}

void MapCityRoadController::RemoveSlotChangeEvent(const void* owner) {
    RW_PATCH(MapCityRoadController, RemoveSlotChangeEvent, owner);
    SlotChangeEvent.erase(owner);
}

void MapCityRoadController::InvokeSlotChangeEvent() {
    RW_PATCH(MapCityRoadController, InvokeSlotChangeEvent);
    // A copy: a callback may add or remove callbacks.
    std::vector<Action> callbacks;
    callbacks.reserve(SlotChangeEvent.size());
    for (const auto& entry : SlotChangeEvent)
        callbacks.push_back(entry.second);
    // As the copy is what runs, a callback removed during the round is still called this once, and
    // one added waits for the next round. An exception is logged and does not stop the others.
    for (const Action& callback : callbacks) {
        try {
            callback();
        } catch (const std::exception& e) {
            P::LogError(std::string("MapCityRoadController.InvokeSlotChangeEvent: ") + e.what());
        }
    }
}

void MapCityRoadController::HeidBossLayer() {
    RW_PATCH_STATIC(MapCityRoadController, HeidBossLayer);
    const IMapCameraPoints* camera = MapGameController::CameraPoints();
    // Hides the points by moving their common parent to clearPos, so the objects stay active;
    // ShowBossLayer brings them back by setting the parent to the origin. Without an installed
    // camera or its node, both do nothing.
    if (engine::Transform* root = camera ? camera->RoadAllPoint() : nullptr) root->SetPosition(clearPos);
}

void MapCityRoadController::ShowBossLayer() {
    RW_PATCH_STATIC(MapCityRoadController, ShowBossLayer);
    const IMapCameraPoints* camera = MapGameController::CameraPoints();
    if (engine::Transform* root = camera ? camera->RoadAllPoint() : nullptr)
        root->SetPosition({0.0f, 0.0f, 0.0f});
}
